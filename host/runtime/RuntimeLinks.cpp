/*
 * Passes calls from the lower parts of the runtime up to the parts that are built on them, such as
 * a change in the panel tree to the painter, or a desktop event to the input. Each method forwards
 * to one part and keeps nothing itself. The includes of all parts gather here, so that the lower
 * ones need to know only the small interfaces.
 */
#include "host/runtime/RuntimeLinks.h"

#include <utility>

#include "host/runtime/Runtime.h"

namespace skarl2::runtime {

void RuntimeLinks::OnChange(RuntimePanel panel) {
  runtime_.painter.NoteChange(panel);
}

void RuntimeLinks::OnShown(RuntimePanel panel) {
  runtime_.windows.OnShown(panel);
}

void RuntimeLinks::OnPopupFreed(RuntimePanel popup) {
  runtime_.windows.Remove(popup);
}

bool RuntimeLinks::IsOutsidePaint(RuntimePanel panel) const {
  return runtime_.painter.IsOutsidePaint(panel);
}

void RuntimeLinks::OnPainted(RuntimePanel panel) {
  runtime_.painter.NotePainted(panel);
}

Size RuntimeLinks::GetScreenSize() const {
  return runtime_.surface.GetScreenSize();
}

Size RuntimeLinks::GetProportionalBase() const {
  return runtime_.surface.GetProportionalBase();
}

void RuntimeLinks::OnSchemesReloaded() {
  // A scheme gives panels their colors and fonts, so no panel's old picture can be kept.
  runtime_.painter.NoteChangeEverywhere();
}

void RuntimeLinks::SetClipboard(std::u16string_view text) {
  runtime_.desktop.SetClipboard(text);
}

std::u16string RuntimeLinks::GetClipboard() const {
  return runtime_.desktop.GetClipboard();
}

RuntimePanel RuntimeLinks::GetRoot() const {
  return runtime_.windows.GetRoot();
}

void RuntimeLinks::Queue(InputEvent event) {
  // The event came by value, so it is moved on rather than copied again.
  runtime_.input.Queue(std::move(event));
}

bool RuntimeLinks::IsReachable(RuntimePanel panel) const {
  return runtime_.input.IsReachable(panel);
}

RuntimePanel RuntimeLinks::GetAppModalPanel() const {
  return runtime_.input.GetAppModalPanel();
}

void RuntimeLinks::SetCursor(CursorCode cursor) {
  runtime_.surface.SetCursor(cursor);
}

void RuntimeLinks::Send(RuntimePanel target, KeyValuesPtr message, RuntimePanel sender) {
  // The message changes hands here, and the pointer must not be used after the move.
  runtime_.skarl.Send(target, std::move(message), sender);
}

void RuntimeLinks::PostMessage(RuntimePanel target, KeyValuesPtr message, RuntimePanel sender,
                               float delaySeconds) {
  runtime_.skarl.PostMessage(target, std::move(message), sender, delaySeconds);
}

void RuntimeLinks::DeliverMessages() {
  runtime_.skarl.DeliverMessages();
}

void RuntimeLinks::NoteActivity() {
  runtime_.skarl.NoteActivity();
}

void RuntimeLinks::UpdateBrowsers() {
  runtime_.surface.UpdateBrowsers();
}

void RuntimeLinks::ResetRuntime() {
  // This runs inside a call from a part that is destroyed as well, so neither this method nor its
  // callers may touch their members once it returns.
  Runtime::Reset();  // Destroys this object.
}

}  // namespace skarl2::runtime
