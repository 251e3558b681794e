#include "skarl2/controls/sheets/PropertyPage.h"

#include "skarl2/controls/core/Messages.h"

namespace skarl2 {

PropertyPage::PropertyPage(Panel* parent, std::string_view name, bool tabBorder)
    : EditablePanel(parent, name), tabBorder_(tabBorder) {}

const ClassMessageMap& PropertyPage::GetMessageMap() const {
  static const ClassMessageMap& map =
      DefineMessageMap("PropertyPage", EditablePanel::GetMessageMap(),
                       {
                           {msg::kResetData, &PropertyPage::OnResetData},
                           {msg::kApplyChanges, &PropertyPage::OnApplyChanges},
                           {msg::kPageShow, &PropertyPage::OnPageShow},
                           {msg::kPageHide, &PropertyPage::OnPageHide},
                           {msg::kPageTabActivated, &PropertyPage::OnPageTabActivated, key::kPanel},
                       });
  return map;
}

void PropertyPage::SetVisible(bool visible) {
  // Enter must not press a button that no longer shows.
  if (IsVisible() && !visible) GetFocusNavGroup().SetCurrentDefaultButton(kNoPanel);
  EditablePanel::SetVisible(visible);
}

void PropertyPage::ApplySchemeSettings(IScheme& scheme) {
  EditablePanel::ApplySchemeSettings(scheme);
  if (tabBorder_) SetBorder(scheme.GetBorder("ButtonBorder"));
}

void PropertyPage::PaintBorder() {
  EditablePanel::PaintBorder();
  const Panel* tab = tab_.GetPanel();
  if (!tabBorder_ || !tab || !tab->IsVisible()) return;
  // Opens the outline, so that the page and its tab are one shape.
  const Rect opening = tab->GetBounds();
  GetSurface()->DrawSetColor(GetBgColor());
  GetSurface()->DrawFilledRect(opening.x + 1, 0, opening.Right() - 1, 1);
}

void PropertyPage::OnKeyCodeTyped(KeyCode code) {
  // The sheet turns the page on these keys, which it should do only from the tab.
  const bool turnsPage = code == KeyCode::kLeft || code == KeyCode::kRight;
  const Panel* tab = tab_.GetPanel();
  if (!turnsPage || (tab && tab->HasFocus())) EditablePanel::OnKeyCodeTyped(code);
}

}  // namespace skarl2
