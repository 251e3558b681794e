/*
 * Turns queued input into messages to panels, frame by frame. `Queue` gathers the events, and
 * `RunFrame` gives each to its `Handle` and delivers the posted messages before it takes the next.
 * Mouse events go to the panel that has captured the mouse, or else to the one beneath it; keys go
 * to the focus. These targets are worked out anew from the panel tree, the window stack and the
 * modal panel, while `announcedFocus_` and `entered_` remember what panels were last told, so that
 * only changes are sent.
 */
#include "host/runtime/input/Input.h"

#include <cstdlib>
#include <utility>

#include "Interfaces/runtime/RuntimeMessages.h"
#include "host/runtime/core/Messenger.h"
#include "host/runtime/core/PanelTree.h"
#include "host/runtime/desktop/Desktop.h"
#include "host/runtime/windows/Painter.h"
#include "host/runtime/windows/WindowStack.h"

namespace skarl2::runtime {

namespace {

constexpr Millis kDoubleClickTime{400};
constexpr int kDoubleClickDistance = 4;

}  // namespace

void Input::Queue(InputEvent event) {
  // Only neighbours merge: of move, move, press, move, the second move stays ahead of the press,
  // which therefore still lands in the right place.
  const bool continuesMove = std::holds_alternative<MouseMove>(event) && !events_.empty() &&
                             std::holds_alternative<MouseMove>(events_.back());
  // A frame needs only the end of a real movement.
  if (continuesMove && !clock_.IsManual()) events_.pop_back();
  events_.push_back(std::move(event));
}

void Input::RunFrame() {
  // Both sets describe one frame, and keep their content until the next one begins.
  buttonsPressed_.clear();
  buttonsReleased_.clear();
  if (HasEvents() || !buttonsDown_.empty()) messenger_.NoteActivity();
  UpdateFocus();
  while (HasEvents()) {
    const InputEvent event = std::move(events_.front());
    // The event leaves the queue before it is handled. Otherwise a move queued by a handler could
    // replace it in `Queue` while it is still in use.
    events_.pop_front();
    std::visit([this](const auto& each) { Handle(each); }, event);
    messenger_.DeliverMessages();
  }
  // Handlers may have moved or hidden panels beneath a mouse that stands still.
  UpdateMouseOver();
  if (!GetMouseTarget()) surroundings_.SetCursor(CursorCode::kArrow);
  messenger_.Send(GetMouseTarget(), MakeKeyValues(msg::kMouseFocusTicked));
  messenger_.Send(GetFocus(), MakeKeyValues(msg::kKeyFocusTicked));
}

bool Input::UpdateFocus() {
  const RuntimePanel gained = GetFocus();
  if (gained == announcedFocus_) return false;
  // The new focus is recorded before anyone is told, so a handler that asks for an update again
  // does not repeat this change. The loser hears of it first.
  const RuntimePanel lost = std::exchange(announcedFocus_, gained);
  NoteFocusMove(lost, gained);
  for (const auto& [panel, message] :
       {std::pair(lost, msg::kKillFocus), {gained, msg::kSetFocus}}) {
    messenger_.Send(panel, MakeKeyValues(message));
    tree_.Call(panel, &IClientPanel::OnFocusChanged);
  }
  return true;
}

// Marks what must be repainted but leaves `announcedFocus_` alone, so the next `UpdateFocus` still
// sends the messages.
void Input::NoteFocusForPainting() {
  if (const RuntimePanel focus = GetFocus(); focus != announcedFocus_)
    NoteFocusMove(announcedFocus_, focus);
}

void Input::NoteFocusMove(RuntimePanel lost, RuntimePanel gained) {
  const PanelTree& tree = tree_;
  // A window shows all over whether it holds the focus.
  const bool otherWindow = tree.GetWindowOf(lost) != tree.GetWindowOf(gained);
  for (const RuntimePanel panel : {lost, gained})
    painter_.NoteChange(otherWindow ? tree.GetWindowOf(panel) : panel);
}

bool Input::IsReachable(RuntimePanel panel) const {
  // A modal panel that cannot be seen cannot be dismissed, so it holds nothing up.
  return !tree_.IsShown(modal_) || tree_.HasParent(panel, modal_) || windows_.IsInTrayMenu(panel);
}

RuntimePanel Input::GetFocus() const {
  PanelTree& tree = tree_;
  const RuntimePanel window = windows_.GetActive();
  RuntimePanel focus = tree.GetCurrentKeyFocus(window);
  // A hidden panel passes the focus to its nearest shown ancestor, and the active window has it if
  // there is none.
  while (focus && !tree.IsShown(focus))
    focus = tree.GetParent(focus);
  return focus ? focus : window;
}

RuntimePanel Input::GetMouseOver() const {
  return tree_.Exists(mouseOver_) ? mouseOver_ : kNoPanel;
}

void Input::SetMouseCapture(RuntimePanel panel) {
  const RuntimePanel loser = std::exchange(capture_, panel);
  // Posted rather than sent, so the loser does not react in the middle of the caller's work.
  // `UpdateMouseOver` may release a capture that nobody holds, which tells no one.
  if (loser != panel) messenger_.PostMessage(loser, MakeKeyValues(msg::kMouseCaptureLost));
}

Point Input::GetCursorPos() const {
  if (mouseInside_) return mouse_.position;
  return desktop_.QueryCursorPos().value_or(mouse_.position);
}

RuntimePanel Input::GetAppModalPanel() const {
  return tree_.Exists(modal_) ? modal_ : kNoPanel;
}

void Input::Handle(const MouseMove& event) {
  // Must be worked out before `mouse_` is overwritten. Coming back inside counts as a move even at
  // the old position.
  const bool moved = !mouseInside_ || event.position != mouse_.position;
  mouse_ = event;
  mouseInside_ = true;
  UpdateMouseOver();
  // The desktop repeats the position with every button, whereas automation means each move.
  if (!moved && !desktop_.IsHeadless()) return;
  messenger_.Send(GetMouseTarget(), MakeKeyValues(msg::kCursorMoved, key::kXpos, event.position.x,
                                                  "ypos", event.position.y));
}

void Input::Handle(const MouseLeave&) {
  // During a drag the mouse still counts as inside, so the movement goes on.
  if (buttonsDown_.empty()) mouseInside_ = false;
}

void Input::Handle(const MousePress& event) {
  buttonsDown_.insert(event.code);
  buttonsPressed_.insert(event.code);
  UpdateMouseOver();
  const RuntimePanel target = GetMouseTarget();
  // A click on something that a modal panel blocks has no target, but the window stack still
  // learns which window was hit.
  windows_.OnClicked(target ? tree_.GetWindowOf(target) : GetWindowUnderMouse());

  const Click click = {event.code, target, mouse_.position, event.time.value_or(clock_.Now())};
  const bool isDouble = CompletesDoubleClick(click);
  // A double click uses up both presses: presses at 0, 200 and 400 ms in one place send pressed,
  // double pressed, pressed.
  lastClick_ = isDouble ? std::nullopt : std::optional(click);
  painter_.NoteChange(target);
  messenger_.Send(target, MakeKeyValues(isDouble ? msg::kMouseDoublePressed : msg::kMousePressed,
                                        key::kCode, event.code));
}

void Input::Handle(const MouseRelease& event) {
  buttonsDown_.erase(event.code);
  buttonsReleased_.insert(event.code);
  UpdateMouseOver();
  const RuntimePanel target = GetMouseTarget();
  painter_.NoteChange(target);
  messenger_.Send(target, MakeKeyValues(msg::kMouseReleased, key::kCode, event.code));
}

void Input::Handle(const WheelTurn& event) {
  UpdateMouseOver();
  painter_.NoteChange(GetMouseTarget());
  messenger_.Send(GetMouseTarget(), MakeKeyValues(msg::kMouseWheeled, key::kDelta, event.steps));
}

void Input::Handle(const KeyPress& event) {
  // Asked once, so that all messages of one key reach the same panel even if the first of them
  // moves the focus.
  const RuntimePanel target = GetFocus();
  painter_.NoteChange(target);
  if (event.code != KeyCode::kNone) {
    keysDown_.insert(event.code);
    // A key held through two repeats sends one pressed message and three typed ones.
    if (!event.repeated)
      messenger_.Send(target, MakeKeyValues(msg::kKeyCodePressed, key::kCode, event.code));
    messenger_.Send(target, MakeKeyValues(msg::kKeyCodeTyped, key::kCode, event.code));
  }
  for (const char16_t character : event.text)
    messenger_.Send(target, MakeKeyValues(msg::kKeyTyped, key::kUnichar, character));
}

void Input::Handle(const KeyRelease& event) {
  // A key that is not known to be down, such as one forgotten when the windows lost the focus, is
  // released without a message.
  if (keysDown_.erase(event.code) > 0)
    messenger_.Send(GetFocus(), MakeKeyValues(msg::kKeyCodeReleased, key::kCode, event.code));
}

void Input::Handle(const ModifierState& event) {
  SetModifier(event.shift, KeyCode::kLeftShift, KeyCode::kRightShift);
  SetModifier(event.control, KeyCode::kLeftControl, KeyCode::kRightControl);
  SetModifier(event.alt, KeyCode::kLeftAlt, KeyCode::kRightAlt);
}

void Input::Handle(const WindowFocus& event) {
  // With the focus gone elsewhere, releases may never arrive here, and the keys would seem to be
  // held for good.
  if (!event.window) keysDown_.clear();
  windows_.OnDesktopFocus(event.window);
}

void Input::Handle(const TrayClick& event) {
  messenger_.PostMessage(event.receiver, MakeKeyValues(msg::kNotifyIconMsg, key::kMsg, event.name));
}

RuntimePanel Input::GetWindowUnderMouse() const {
  return mouseInside_ ? windows_.FindAt(mouse_.position, mouse_.window) : kNoPanel;
}

RuntimePanel Input::GetMouseTarget() const {
  return tree_.Exists(capture_) ? capture_ : GetMouseOver();
}

void Input::UpdateMouseOver() {
  PanelTree& tree = tree_;
  // A captor that is hidden or blocked by a modal panel loses the mouse, or it would keep it from
  // all others.
  if (!tree.IsShown(capture_) || !IsReachable(capture_)) SetMouseCapture(kNoPanel);
  mouseOver_ = tree.IsWithinTraverse(GetWindowUnderMouse(), mouse_.position, false);
  if (!IsReachable(mouseOver_)) mouseOver_ = kNoPanel;

  // While the mouse is captured, only its captor learns where it is.
  const RuntimePanel entered = !capture_ || mouseOver_ == capture_ ? mouseOver_ : kNoPanel;
  // If A has captured the mouse and it moves over to B, A is told that it left, but B hears
  // nothing until the capture ends.
  if (entered == entered_) return;
  messenger_.Send(std::exchange(entered_, entered), MakeKeyValues(msg::kCursorExited));
  messenger_.Send(entered, MakeKeyValues(msg::kCursorEntered));
}

bool Input::CompletesDoubleClick(const Click& click) const {
  if (!lastClick_) return false;
  const Point distance = click.position - lastClick_->position;
  // Both limits are inclusive, and each axis is measured by itself: a shift of (3, 4) still
  // counts, one of (5, 0) does not.
  return click.code == lastClick_->code && click.panel == lastClick_->panel &&
         click.time - lastClick_->time <= kDoubleClickTime &&
         std::max(std::abs(distance.x), std::abs(distance.y)) <= kDoubleClickDistance;
}

void Input::SetModifier(bool down, KeyCode left, KeyCode right) {
  if (!down) {
    keysDown_.erase(left);
    keysDown_.erase(right);
  } else if (!IsKeyDown(right)) {
    keysDown_.insert(left);
  }
}

}  // namespace skarl2::runtime
