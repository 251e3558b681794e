#pragma once

#include <array>
#include <string>
#include <vector>

#include "Interfaces/runtime/Geometry.h"
#include "Interfaces/runtime/InputCodes.h"
#include "skarl2/controls/core/PanelHandle.h"
#include "skarl2/controls/data/KeyValues.h"

namespace skarl2 {

class BuildGroup;
class Label;

// Makes a live dialog its own layout editor. While it is on, the input of the group's panels comes
// here to select, move and resize them, and an editor window shows the current one's settings.
class BuildMode {
 public:
  explicit BuildMode(BuildGroup& group) : group_(group) {}
  BuildMode(const BuildMode&) = delete;
  BuildMode& operator=(const BuildMode&) = delete;
  ~BuildMode();

  void SetEnabled(bool enabled);
  bool IsEnabled() const { return enabled_; }

  // The control whose settings the editor shows.
  Panel* GetCurrentPanel() const { return current_.GetPanel(); }
  void SetCurrentPanel(Panel* panel) { current_.SetPanel(panel); }
  std::vector<Panel*> GetSelectedControls() const { return LivingPanels(selection_); }
  // Spares the controls that the dialog's code made.
  void DeleteSelectedControls();

  // Loads the file again, and replaces the editor with a new one.
  void RevertToSaved();
  void SwitchControlSettingsFile(const std::string& resourceName);

  // The input of a panel of the group.
  void MousePressed(MouseCode code, Panel& panel);
  void MouseReleased();
  void CursorMoved(Panel& panel);
  void KeyCodeTyped(KeyCode code, Panel& panel);
  static CursorCode GetEditCursor(const Panel& panel);

  // Rulers give the distances from the current control to the edges of its container.
  void ToggleRulerDisplay();
  bool IsRulerDisplayOn() const { return rulersOn_; }
  void UpdateRulers();
  void PanelSchemeApplied() { UpdateRulers(); }

 private:
  struct DraggedControl {
    PanelHandle panel;
    Point offsetFromCursor;
  };

  void ShowEditorDialog();
  Panel* RequestEditorDialog();
  void TellEditor(KeyValuesPtr message);
  void ShowCurrentPanelInEditor();
  void StartDrag(Panel& panel);
  void Nudge(Panel& panel, Point step);
  void SetRulersVisible(bool visible);

  BuildGroup& group_;
  bool enabled_ = false;
  PanelHandle editor_;  // Has no parent, and goes with this object.
  PanelHandle current_;
  std::vector<PanelHandle> selection_;
  std::vector<DraggedControl> dragged_;
  bool rulersOn_ = false;
  std::array<HandleTo<Label>, 4> rulerLabels_;  // Left, top, right and bottom.
};

}  // namespace skarl2
