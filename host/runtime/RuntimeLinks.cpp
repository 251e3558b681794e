#include "host/runtime/RuntimeLinks.h"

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
  runtime_.painter.NoteChangeEverywhere();
}

void RuntimeLinks::SetClipboard(std::u16string_view text) {
  runtime_.desktop.SetClipboard(text);
}

std::u16string RuntimeLinks::GetClipboard() const {
  return runtime_.desktop.GetClipboard();
}

}  // namespace skarl2::runtime
