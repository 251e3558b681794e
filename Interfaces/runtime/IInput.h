#pragma once

#include "Interfaces/Interface.h"
#include "Interfaces/runtime/Geometry.h"
#include "Interfaces/runtime/Handles.h"
#include "Interfaces/runtime/InputCodes.h"

namespace skarl2 {

// The state of the keyboard and the mouse, and which panels they reach.
class IInput : public IBaseInterface {
 public:
  static constexpr char kVersion[] = "SKARL_Input004";

  // The key focus is the active window's `GetCurrentKeyFocus`, or that window itself. When it
  // changes, the old panel gets "KillFocus" and the new one "SetFocus".
  virtual RuntimePanel GetFocus() const = 0;
  virtual RuntimePanel GetMouseOver() const = 0;

  // Sends all mouse input to one panel; the panel that loses it gets "MouseCaptureLost".
  virtual void SetMouseCapture(RuntimePanel panel) = 0;

  // In screen coordinates.
  virtual Point GetCursorPos() const = 0;
  // A cursor that replaces that of every panel, or none.
  virtual void SetCursorOverride(CursorCode cursor) = 0;
  virtual CursorCode GetCursorOverride() const = 0;

  virtual bool IsKeyDown(KeyCode code) const = 0;
  virtual bool IsMouseDown(MouseCode code) const = 0;
  // During the current frame.
  virtual bool WasMousePressed(MouseCode code) const = 0;
  virtual bool WasMouseReleased(MouseCode code) const = 0;

  // Only the modal panel and its descendants get input.
  virtual void SetAppModalPanel(RuntimePanel panel) = 0;
  virtual RuntimePanel GetAppModalPanel() const = 0;
  virtual void ReleaseAppModalPanel() = 0;

  bool IsShiftDown() const {
    return IsKeyDown(KeyCode::kLeftShift) || IsKeyDown(KeyCode::kRightShift);
  }
  bool IsControlDown() const {
    return IsKeyDown(KeyCode::kLeftControl) || IsKeyDown(KeyCode::kRightControl);
  }
  bool IsAltDown() const { return IsKeyDown(KeyCode::kLeftAlt) || IsKeyDown(KeyCode::kRightAlt); }
};

}  // namespace skarl2
