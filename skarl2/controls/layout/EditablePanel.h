#pragma once

#include <memory>
#include <string>

#include "skarl2/controls/core/Panel.h"
#include "skarl2/controls/layout/FocusNavGroup.h"

namespace skarl2 {

class BuildGroup;

// What a container makes of the classes above it: the controls that layout files name, and the
// layout editor's window. Each is registered by the folder that knows it
// (skarl2/controls/Hooks.cpp).
using ControlMaker = std::unique_ptr<Panel> (*)(std::string_view className);
using BuildModeDialogMaker = std::unique_ptr<Panel> (*)(BuildGroup& group);
void SetControlMaker(ControlMaker maker);
void SetBuildModeDialogMaker(BuildModeDialogMaker maker);

// A container whose children are described by a layout file. It is the action-signal target of
// each child, walks the tab order, and keeps its children pinned when it is resized.
class EditablePanel : public Panel {
 public:
  EditablePanel(Panel* parent, std::string_view name);
  EditablePanel(Panel* parent, std::string_view name, std::string_view schemeName);
  ~EditablePanel() override;

  // Applies each section of a layout file to the child of its name, creating those that are
  // missing. Children that an earlier file created are deleted first.
  virtual void LoadControlSettings(std::string_view resourceName, std::string_view pathId = {});
  void LoadControlSettingsAndUserConfig(std::string_view resourceName, int dialogId = 0);
  virtual void LoadUserConfig(std::string_view configName, int dialogId = 0);
  virtual void SaveUserConfig();
  // A new control without a parent, or null for a class that layout files cannot name.
  virtual std::unique_ptr<Panel> CreateControlByName(std::string_view className);

  // The layout editor.
  virtual void ActivateBuildMode();
  // Offers a further layout file of this panel in the editor.
  void RegisterControlSettingsFile(std::string_view resourceName);
  BuildGroup* GetBuildGroup() { return ownGroup_.get(); }

  // Direct children by name; a missing child is ignored. The first two post their value, so it
  // cannot be read back before the next frame.
  void SetControlString(std::string_view name, std::string_view textOrToken);
  void SetControlInt(std::string_view name, int state);
  std::string GetControlString(std::string_view name, std::string_view fallback = {}) const;
  int GetControlInt(std::string_view name, int fallback = 0) const;
  void SetControlEnabled(std::string_view name, bool enabled);
  void SetControlVisible(std::string_view name, bool visible);

  // Fills "%name%" in the localised texts of this panel and its children with a number or a text.
  template <typename Value>
  void SetDialogVariable(std::string_view name, const Value& value) {
    GetDialogVariables().Set(name, value);
    BroadcastDialogVariables();
  }
  KeyValues& GetDialogVariables();
  void BroadcastDialogVariables();

  virtual FocusNavGroup& GetFocusNavGroup() { return navGroup_; }

  // Panel:
  const ClassMessageMap& GetMessageMap() const override;
  void OnChildAdded(RuntimePanel child) override;
  void OnSizeChanged(int wide, int tall) override;
  bool RequestInfo(KeyValues& request) override;
  void RequestFocus(FocusDirection direction = FocusDirection::kNone) override;
  bool RequestFocusPrev(RuntimePanel from = kNoPanel) override;
  bool RequestFocusNext(RuntimePanel from = kNoPanel) override;
  RuntimePanel GetCurrentKeyFocus() override;
  Panel* HasHotkey(char16_t character) override;
  void OnSetFocus() override;
  void ApplySettings(const KeyValues& settings) override;
  void ApplyUserConfigSettings(KeyValues& config) override;
  void GetUserConfigSettings(KeyValues& config) override;

 protected:
  virtual void OnClose();
  virtual void OnDefaultButtonSet(Panel* button);
  virtual void OnCurrentDefaultButtonSet(Panel* button);
  virtual void OnFindDefaultButton();

  // Panel:
  void OnKeyCodeTyped(KeyCode code) override;
  void OnRequestFocus(RuntimePanel subFocus, RuntimePanel defaultPanel) override;

 private:
  void ForEachUserConfigChild(KeyValues& config, void (Panel::*visit)(KeyValues&));

  std::unique_ptr<BuildGroup> ownGroup_;
  FocusNavGroup navGroup_{*this};
  KeyValuesPtr dialogVariables_;  // Made on first use.
  Size lastSize_ = GetSize();
  std::string configName_;
  int configId_ = 0;
};

}  // namespace skarl2
