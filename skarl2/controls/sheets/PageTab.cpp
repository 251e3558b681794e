#include "skarl2/controls/sheets/PageTab.h"

#include <algorithm>

namespace skarl2 {
namespace {

constexpr int kTextPadding = 10;

}  // namespace

PageTab::PageTab(Panel* parent, std::string_view titleOrToken, int minimumWidth)
    : Button(parent, "tab", titleOrToken), minimumWidth_(minimumWidth) {
  SetCommand(MakeKeyValues("TabPressed"));
}

void PageTab::SetActive(bool active) {
  active_ = active;
  InvalidateLayout();
  Repaint();
}

Color PageTab::GetButtonFgColor() const {
  return GetLook().text;
}

Color PageTab::GetButtonBgColor() const {
  return IsArmed() && !active_ ? Button::GetButtonBgColor() : GetLook().background;
}

void PageTab::ApplySchemeSettings(IScheme& scheme) {
  Button::ApplySchemeSettings(scheme);
  const Color background = Button::GetButtonBgColor();
  activeLook_ = {GetSchemeColorWithDefault("BrightControlText", GetFgColor(), scheme),
                 GetSchemeColorWithDefault("TabActiveBgColor", background, scheme),
                 scheme.GetBorder("TabActiveBorder")};
  inactiveLook_ = {GetSchemeColorWithDefault("FgColorDim", GetFgColor(), scheme),
                   GetSchemeColorWithDefault("TabBgColor", background, scheme),
                   scheme.GetBorder("TabBorder")};
  SetWide(std::max(minimumWidth_, GetContentSize().wide + kTextPadding));
  if (Panel* sheet = GetParent()) sheet->InvalidateLayout();
}

void PageTab::OnMousePressed(MouseCode code) {
  if (code == MouseCode::kRight) {
    PostActionSignal(MakeKeyValues("OpenContextMenu", "itemID", -1));
    return;
  }
  if (!IsEnabled() || !IsMouseClickEnabled(code) || !IsUseCaptureMouse()) return;
  RequestFocus();
  FireActionSignal();
  SetSelected(true);
  Repaint();
  GetInput()->SetMouseCapture(GetRuntimePanel());
}

void PageTab::OnMouseReleased(MouseCode) {
  if (IsUseCaptureMouse()) GetInput()->SetMouseCapture(kNoPanel);
  SetSelected(false);
  Repaint();
}

}  // namespace skarl2
