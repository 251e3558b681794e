#pragma once

#include <vector>

#include "Interfaces/runtime/InputCodes.h"

namespace skarl2 {

class Panel;

// The layout editor as the panels of a window see it. The base of the toolkit knows the editor
// only through this; a container's build group (layout/BuildGroup) serves it.
class PanelEditing {
 public:
  virtual void PanelAdded(Panel& panel) = 0;
  virtual bool IsBuildModeEnabled() const = 0;

  // While build mode is on, a member's input comes here in place of the member's own hooks.
  virtual void MousePressed(MouseCode code, Panel& panel) = 0;
  virtual void MouseReleased() = 0;
  virtual void CursorMoved(Panel& panel) = 0;
  virtual void KeyCodeTyped(KeyCode code, Panel& panel) = 0;
  virtual CursorCode GetEditCursor(const Panel& panel) const = 0;

  // What the editor paints over the window: the selection's outlines and the rulers.
  virtual std::vector<Panel*> GetSelectedControls() const = 0;
  virtual bool IsRulerDisplayOn() const = 0;
  virtual void UpdateRulers() = 0;
  virtual void PanelSchemeApplied() = 0;

 protected:
  ~PanelEditing() = default;
};

}  // namespace skarl2
