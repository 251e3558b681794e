#pragma once

#include <deque>
#include <optional>
#include <set>

#include "Interfaces/runtime/IInput.h"
#include "host/runtime/core/Clock.h"
#include "host/runtime/input/InputEvent.h"
#include "host/runtime/input/InputQueue.h"

namespace skarl2::runtime {

class Desktop;
class Messenger;
class Painter;
class PanelTree;
class WindowStack;

// Turns the desktop's input into messages for the panels under the mouse and with the key focus.
class Input final : public IInput, public InputQueue {
 public:
  Input(PanelTree& tree, WindowStack& windows, Painter& painter, Desktop& desktop,
        const Clock& clock, Messenger& messenger, InputSurroundings& surroundings)
      : tree_(tree),
        windows_(windows),
        painter_(painter),
        desktop_(desktop),
        clock_(clock),
        messenger_(messenger),
        surroundings_(surroundings) {}

  // InputQueue:
  void Queue(InputEvent event) override;
  bool HasEvents() const { return !events_.empty(); }
  // Handles the queued events, each with all its consequences, and sends the focus ticks.
  void RunFrame();
  // Tells the panels concerned when the key focus has moved. False when it has not.
  bool UpdateFocus();
  // A focus that has moved since it was last told shows in the next paint already.
  void NoteFocusForPainting();
  bool IsReachable(RuntimePanel panel) const override;

  // IInput:
  RuntimePanel GetFocus() const override;
  RuntimePanel GetMouseOver() const override;
  void SetMouseCapture(RuntimePanel panel) override;
  Point GetCursorPos() const override;
  void SetCursorOverride(CursorCode cursor) override { cursorOverride_ = cursor; }
  CursorCode GetCursorOverride() const override { return cursorOverride_; }
  bool IsKeyDown(KeyCode code) const override { return keysDown_.contains(code); }
  bool IsMouseDown(MouseCode code) const override { return buttonsDown_.contains(code); }
  bool WasMousePressed(MouseCode code) const override { return buttonsPressed_.contains(code); }
  bool WasMouseReleased(MouseCode code) const override { return buttonsReleased_.contains(code); }
  void SetAppModalPanel(RuntimePanel panel) override { modal_ = panel; }
  // IInput and InputQueue:
  RuntimePanel GetAppModalPanel() const override;
  void ReleaseAppModalPanel() override { modal_ = kNoPanel; }

 private:
  struct Click {
    MouseCode code;
    RuntimePanel panel;
    Point position;
    Millis time;
  };

  void Handle(const MouseMove& event);
  void Handle(const MouseLeave& event);
  void Handle(const MousePress& event);
  void Handle(const MouseRelease& event);
  void Handle(const WheelTurn& event);
  void Handle(const KeyPress& event);
  void Handle(const KeyRelease& event);
  void Handle(const ModifierState& event);
  void Handle(const WindowFocus& event);
  void Handle(const TrayClick& event);

  RuntimePanel GetWindowUnderMouse() const;
  // The panel that has captured the mouse, or else the one under it.
  RuntimePanel GetMouseTarget() const;
  void UpdateMouseOver();
  bool CompletesDoubleClick(const Click& click) const;
  // Damages where the focus was and where it is.
  void NoteFocusMove(RuntimePanel lost, RuntimePanel gained);
  void SetModifier(bool down, KeyCode left, KeyCode right);

  PanelTree& tree_;
  WindowStack& windows_;
  Painter& painter_;
  Desktop& desktop_;
  const Clock& clock_;
  Messenger& messenger_;
  InputSurroundings& surroundings_;
  std::deque<InputEvent> events_;
  std::set<KeyCode> keysDown_;
  std::set<MouseCode> buttonsDown_;
  std::set<MouseCode> buttonsPressed_;
  std::set<MouseCode> buttonsReleased_;
  MouseMove mouse_;
  bool mouseInside_ = false;  // Over one of our windows, as far as the desktop has told.
  std::optional<Click> lastClick_;
  RuntimePanel announcedFocus_ = kNoPanel;  // The panel that got "SetFocus" last.
  RuntimePanel entered_ = kNoPanel;         // The panel that got "CursorEntered" last.
  RuntimePanel mouseOver_ = kNoPanel;
  RuntimePanel capture_ = kNoPanel;
  RuntimePanel modal_ = kNoPanel;
  CursorCode cursorOverride_ = CursorCode::kNone;
};

}  // namespace skarl2::runtime
