#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "skarl2/controls/core/PanelEditing.h"
#include "skarl2/controls/core/PanelHandle.h"
#include "skarl2/controls/data/KeyValues.h"

namespace skarl2 {

class BuildMode;
class EditablePanel;

// The controls that one container's layout file describes. It loads and saves that file, and is
// the editor of its members while build mode is on.
class BuildGroup final : public PanelEditing {
 public:
  // New controls become children of `owner`. The context panel answers the requests for new
  // controls and for the editor.
  BuildGroup(EditablePanel& owner, Panel& context);
  BuildGroup(const BuildGroup&) = delete;
  BuildGroup& operator=(const BuildGroup&) = delete;
  ~BuildGroup();

  EditablePanel& GetOwnerPanel() const { return owner_; }
  KeyValues& GetOwnerDialogVariables() const;
  void SetContextPanel(Panel& context) { context_ = &context; }
  Panel& GetContextPanel() const { return *context_; }

  void PanelAdded(Panel& panel) override;
  // The living members, in the order in which they joined.
  std::vector<Panel*> GetGroupPanels() const;
  // The first living member of that name, ignoring case, found through an index of the names.
  Panel* FindControlByName(std::string_view name) const;
  // How many members the lookups of every group have looked at so far, for tests of their cost.
  static std::uint64_t GetMembersExamined();

  // Without a path id the skin's file is preferred. A missing file counts as an empty one.
  void LoadControlSettings(std::string_view resourceName, std::string_view pathId = {});
  // Writes the file last loaded. False when none was loaded, or it could not be written.
  bool SaveControlSettings();
  // Whether every setting is short enough, and shallow enough, for the file to keep it whole;
  // SaveControlSettings writes nothing otherwise.
  bool ControlSettingsFitTheirFile() const;
  void ApplyDialogSettings(const KeyValues& settings);
  void GetDialogSettings(KeyValues& settings) const;
  const std::string& GetResourceName() const { return resourceName_; }
  const std::string& GetPathId() const { return pathId_; }

  // The layout files between which the editor can switch.
  void RegisterControlSettingsFile(std::string_view resourceName);
  int GetRegisteredFileCount() const { return static_cast<int>(registeredFiles_.size()); }
  const std::string& GetRegisteredFileName(int index) const { return registeredFiles_[index]; }

  // A control of that class under a name of its own, or null for an unknown class.
  Panel* CreateControlAt(std::string_view className, int x, int y);
  // The control's class name and the first number that no member has.
  std::string MakeUniqueControlName(const Panel& control) const;
  // Deletes the controls that a file or the editor created.
  void DeleteLayoutControls();
  // Deletes those of them that are in the list.
  void DeleteControls(std::vector<PanelHandle> controls);

  // Editing the layout in place.
  void SetBuildModeEnabled(bool enabled);
  bool IsBuildModeEnabled() const override;
  BuildMode& GetBuildMode() const { return *buildMode_; }

  // PanelEditing, from the build mode:
  void MousePressed(MouseCode code, Panel& panel) override;
  void MouseReleased() override;
  void CursorMoved(Panel& panel) override;
  void KeyCodeTyped(KeyCode code, Panel& panel) override;
  CursorCode GetEditCursor(const Panel& panel) const override;
  std::vector<Panel*> GetSelectedControls() const override;
  bool IsRulerDisplayOn() const override;
  void UpdateRulers() override;
  void PanelSchemeApplied() override;

 private:
  void NewControl(const KeyValues& section);
  // Makes a new control the owner's, to be deleted by the next load.
  Panel& Adopt(std::unique_ptr<Panel> control, std::string_view name, int x, int y);
  // Indexes the members that joined since the last lookup, or all of them after a rename.
  void UpdateIndex() const;
  void ForgetIndex() const;

  EditablePanel& owner_;
  Panel* context_;
  std::vector<PanelHandle> panels_;
  // The lower-case name of each indexed member to the first place in `panels_` that had it.
  mutable std::unordered_map<std::string, std::size_t> firstByName_;
  mutable std::size_t indexedCount_ = 0;  // Of `panels_`, from the front.
  mutable std::uint64_t indexedRenames_ = 0;
  std::string resourceName_;
  std::string pathId_;
  std::vector<std::string> registeredFiles_;
  std::unique_ptr<BuildMode> buildMode_;
};

}  // namespace skarl2
