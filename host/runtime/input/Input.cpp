#include "host/runtime/input/Input.h"

#include <cstdlib>
#include <utility>

#include "Interfaces/runtime/RuntimeMessages.h"
#include "host/runtime/Runtime.h"

namespace skarl2::runtime {

namespace {

constexpr Millis kDoubleClickTime{400};
constexpr int kDoubleClickDistance = 4;

}  // namespace

void Input::Queue(InputEvent event) {
  const bool continuesMove = std::holds_alternative<MouseMove>(event) && !events_.empty() &&
                             std::holds_alternative<MouseMove>(events_.back());
  // A frame needs only the end of a real movement.
  if (continuesMove && !runtime_.clock.IsManual()) events_.pop_back();
  events_.push_back(std::move(event));
}

void Input::RunFrame() {
  Skarl& skarl = runtime_.skarl;
  buttonsPressed_.clear();
  buttonsReleased_.clear();
  if (HasEvents() || !buttonsDown_.empty()) skarl.NoteActivity();
  UpdateFocus();
  while (HasEvents()) {
    const InputEvent event = std::move(events_.front());
    events_.pop_front();
    std::visit([this](const auto& each) { Handle(each); }, event);
    skarl.DeliverMessages();
  }
  UpdateMouseOver();
  if (!GetMouseTarget()) runtime_.surface.SetCursor(CursorCode::kArrow);
  skarl.Send(GetMouseTarget(), MakeKeyValues(msg::kMouseFocusTicked));
  skarl.Send(GetFocus(), MakeKeyValues(msg::kKeyFocusTicked));
}

bool Input::UpdateFocus() {
  const RuntimePanel gained = GetFocus();
  if (gained == announcedFocus_) return false;
  const RuntimePanel lost = std::exchange(announcedFocus_, gained);
  NoteFocusMove(lost, gained);
  for (const auto& [panel, message] :
       {std::pair(lost, msg::kKillFocus), {gained, msg::kSetFocus}}) {
    runtime_.skarl.Send(panel, MakeKeyValues(message));
    runtime_.tree.Call(panel, &IClientPanel::OnFocusChanged);
  }
  return true;
}

void Input::NoteFocusForPainting() {
  if (const RuntimePanel focus = GetFocus(); focus != announcedFocus_)
    NoteFocusMove(announcedFocus_, focus);
}

void Input::NoteFocusMove(RuntimePanel lost, RuntimePanel gained) {
  const PanelTree& tree = runtime_.tree;
  // A window shows all over whether it holds the focus.
  const bool otherWindow = tree.GetWindowOf(lost) != tree.GetWindowOf(gained);
  for (const RuntimePanel panel : {lost, gained})
    runtime_.painter.NoteChange(otherWindow ? tree.GetWindowOf(panel) : panel);
}

bool Input::IsReachable(RuntimePanel panel) const {
  // A modal panel that cannot be seen cannot be dismissed, so it holds nothing up.
  return !runtime_.tree.IsShown(modal_) || runtime_.tree.HasParent(panel, modal_) ||
         runtime_.windows.IsInTrayMenu(panel);
}

RuntimePanel Input::GetFocus() const {
  PanelTree& tree = runtime_.tree;
  const RuntimePanel window = runtime_.windows.GetActive();
  RuntimePanel focus = tree.GetCurrentKeyFocus(window);
  while (focus && !tree.IsShown(focus))
    focus = tree.GetParent(focus);
  return focus ? focus : window;
}

RuntimePanel Input::GetMouseOver() const {
  return runtime_.tree.Exists(mouseOver_) ? mouseOver_ : kNoPanel;
}

void Input::SetMouseCapture(RuntimePanel panel) {
  const RuntimePanel loser = std::exchange(capture_, panel);
  if (loser != panel) runtime_.skarl.PostMessage(loser, MakeKeyValues(msg::kMouseCaptureLost));
}

Point Input::GetCursorPos() const {
  if (mouseInside_) return mouse_.position;
  return runtime_.desktop.QueryCursorPos().value_or(mouse_.position);
}

RuntimePanel Input::GetAppModalPanel() const {
  return runtime_.tree.Exists(modal_) ? modal_ : kNoPanel;
}

void Input::Handle(const MouseMove& event) {
  const bool moved = !mouseInside_ || event.position != mouse_.position;
  mouse_ = event;
  mouseInside_ = true;
  UpdateMouseOver();
  // The desktop repeats the position with every button, whereas automation means each move.
  if (!moved && !runtime_.desktop.IsHeadless()) return;
  runtime_.skarl.Send(GetMouseTarget(), MakeKeyValues(msg::kCursorMoved, key::kXpos,
                                                      event.position.x, "ypos", event.position.y));
}

void Input::Handle(const MouseLeave&) {
  if (buttonsDown_.empty()) mouseInside_ = false;
}

void Input::Handle(const MousePress& event) {
  buttonsDown_.insert(event.code);
  buttonsPressed_.insert(event.code);
  UpdateMouseOver();
  const RuntimePanel target = GetMouseTarget();
  runtime_.windows.OnClicked(target ? runtime_.tree.GetWindowOf(target) : GetWindowUnderMouse());

  const Click click = {event.code, target, mouse_.position,
                       event.time.value_or(runtime_.clock.Now())};
  const bool isDouble = CompletesDoubleClick(click);
  lastClick_ = isDouble ? std::nullopt : std::optional(click);
  runtime_.painter.NoteChange(target);
  runtime_.skarl.Send(
      target, MakeKeyValues(isDouble ? msg::kMouseDoublePressed : msg::kMousePressed, key::kCode,
                            event.code));
}

void Input::Handle(const MouseRelease& event) {
  buttonsDown_.erase(event.code);
  buttonsReleased_.insert(event.code);
  UpdateMouseOver();
  const RuntimePanel target = GetMouseTarget();
  runtime_.painter.NoteChange(target);
  runtime_.skarl.Send(target, MakeKeyValues(msg::kMouseReleased, key::kCode, event.code));
}

void Input::Handle(const WheelTurn& event) {
  UpdateMouseOver();
  runtime_.painter.NoteChange(GetMouseTarget());
  runtime_.skarl.Send(GetMouseTarget(),
                      MakeKeyValues(msg::kMouseWheeled, key::kDelta, event.steps));
}

void Input::Handle(const KeyPress& event) {
  Skarl& skarl = runtime_.skarl;
  const RuntimePanel target = GetFocus();
  runtime_.painter.NoteChange(target);
  if (event.code != KeyCode::kNone) {
    keysDown_.insert(event.code);
    if (!event.repeated)
      skarl.Send(target, MakeKeyValues(msg::kKeyCodePressed, key::kCode, event.code));
    skarl.Send(target, MakeKeyValues(msg::kKeyCodeTyped, key::kCode, event.code));
  }
  for (const char16_t character : event.text)
    skarl.Send(target, MakeKeyValues(msg::kKeyTyped, key::kUnichar, character));
}

void Input::Handle(const KeyRelease& event) {
  if (keysDown_.erase(event.code) > 0)
    runtime_.skarl.Send(GetFocus(), MakeKeyValues(msg::kKeyCodeReleased, key::kCode, event.code));
}

void Input::Handle(const ModifierState& event) {
  SetModifier(event.shift, KeyCode::kLeftShift, KeyCode::kRightShift);
  SetModifier(event.control, KeyCode::kLeftControl, KeyCode::kRightControl);
  SetModifier(event.alt, KeyCode::kLeftAlt, KeyCode::kRightAlt);
}

void Input::Handle(const WindowFocus& event) {
  if (!event.window) keysDown_.clear();
  runtime_.windows.OnDesktopFocus(event.window);
}

void Input::Handle(const TrayClick& event) {
  runtime_.skarl.PostMessage(event.receiver,
                             MakeKeyValues(msg::kNotifyIconMsg, key::kMsg, event.name));
}

RuntimePanel Input::GetWindowUnderMouse() const {
  return mouseInside_ ? runtime_.windows.FindAt(mouse_.position, mouse_.window) : kNoPanel;
}

RuntimePanel Input::GetMouseTarget() const {
  return runtime_.tree.Exists(capture_) ? capture_ : GetMouseOver();
}

void Input::UpdateMouseOver() {
  PanelTree& tree = runtime_.tree;
  if (!tree.IsShown(capture_) || !IsReachable(capture_)) SetMouseCapture(kNoPanel);
  mouseOver_ = tree.IsWithinTraverse(GetWindowUnderMouse(), mouse_.position, false);
  if (!IsReachable(mouseOver_)) mouseOver_ = kNoPanel;

  // While the mouse is captured, only its captor learns where it is.
  const RuntimePanel entered = !capture_ || mouseOver_ == capture_ ? mouseOver_ : kNoPanel;
  if (entered == entered_) return;
  runtime_.skarl.Send(std::exchange(entered_, entered), MakeKeyValues(msg::kCursorExited));
  runtime_.skarl.Send(entered, MakeKeyValues(msg::kCursorEntered));
}

bool Input::CompletesDoubleClick(const Click& click) const {
  if (!lastClick_) return false;
  const Point distance = click.position - lastClick_->position;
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
