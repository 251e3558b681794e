#include "skarl2/controls/sheets/PageTab.h"

#include <algorithm>

#include "skarl2/controls/core/Messages.h"

namespace skarl2 {
namespace {

constexpr int kTextPadding = 10;
constexpr int kMarkTall = 2;

}  // namespace

PageTab::PageTab(Panel* parent, std::string_view titleOrToken, int minimumWidth)
    : Button(parent, "tab", titleOrToken), minimumWidth_(minimumWidth) {
  SetContentAlignment(ContentAlignment::kCenter);
  SetCommand(MakeKeyValues(msg::kTabPressed));
}

void PageTab::SetActive(bool active) {
  active_ = active;
  InvalidateLayout();
  Repaint();
}

Color PageTab::GetButtonFgColor() const {
  return GetLook().text;
}

void PageTab::ApplySchemeSettings(IScheme& scheme) {
  Button::ApplySchemeSettings(scheme);
  const Color text = GetFgColor();
  activeLook_ = {GetSchemeColorWithDefault("BrightControlText", text, scheme),
                 scheme.GetBorder("TabActiveBorder")};
  inactiveLook_ = {GetSchemeColorWithDefault("FgColorDim", text, scheme),
                   scheme.GetBorder("TabBorder")};
  markColor_ = GetSchemeColor("TabMarkColor", scheme);
  SetDefaultColor(text, GetSchemeColor("TabBgColor", scheme));
  const Color lit = GetSchemeColor("TabArmedBgColor", scheme);
  SetArmedColor(text, lit);
  SetDepressedColor(text, lit);
  SetWide(std::max(minimumWidth_, GetContentSize().wide + kTextPadding));
  if (Panel* sheet = GetParent()) sheet->InvalidateLayout();
}

void PageTab::PaintBackground() {
  Button::PaintBackground();
  if (!active_) return;
  GetSurface()->DrawSetColor(markColor_);
  GetSurface()->DrawFilledRect(0, GetTall() - kMarkTall, GetWide(), GetTall());
}

void PageTab::OnMousePressed(MouseCode code) {
  if (code == MouseCode::kRight) {
    PostActionSignal(MakeKeyValues(msg::kOpenContextMenu, key::kItemID, -1));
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
