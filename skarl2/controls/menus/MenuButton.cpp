/*
 * Opens and closes a menu from a button, by a press of the button or a plain Enter. DoClick lays
 * the menu out, places it on the screen and shows it; HideMenu undoes this and lets the button up.
 * When the menu closes by itself, its MenuClose message brings the button back in step through
 * OnMenuClose, which passes the news to the button's own targets.
 */
#include "skarl2/controls/menus/MenuButton.h"

#include <algorithm>

#include "skarl2/controls/core/Messages.h"

namespace skarl2 {

MenuButton::MenuButton(Panel* parent, std::string_view name, std::string_view textOrToken)
    : Button(parent, name, textOrToken) {
  SetUseCaptureMouse(false);
  SetButtonActivationType(ButtonActivationType::kOnPress);
}

const ClassMessageMap& MenuButton::GetMessageMap() const {
  static const auto& map = DefineMessageMap("MenuButton", Button::GetMessageMap(),
                                            {{msg::kMenuClose, &MenuButton::OnMenuClose}});
  return map;
}

void MenuButton::SetMenu(Menu* menu) {
  menu_ = menu;
  if (!menu) return;
  menu->SetVisible(false);
  menu->AddActionSignalTarget(this);
  menu->SetParent(this);
}

void MenuButton::DoClick() {
  if (!menu_) return;
  if (menu_->IsVisible()) {
    HideMenu();
    return;
  }
  if (!menu_->IsEnabled()) return;

  // The size must be up to date before ComputeMenuPos uses it.
  menu_->InvalidateLayout(/*layoutNow=*/true);
  const Point pos = ComputeMenuPos(menu_->GetSize());
  const Rect area = GetSurface()->GetWorkspaceBounds();
  // Kept within the workspace sideways: with edges 0 and 1920, a 200 wide menu wanted at 1800 goes
  // to 1720, and one wanted at -30 goes to 0.
  menu_->SetPos(std::min(std::max(pos.x, area.x), area.Right() - menu_->GetWide()), pos.y);

  MoveToFront();
  OnShowMenu(menu_.Get());
  ForceDepressed(true);
  // Checked again, since an override of OnShowMenu may have deleted or replaced the menu.
  if (menu_) menu_->SetVisible(true);
}

Point MenuButton::ComputeMenuPos(Size menuSize) const {
  const Point below = LocalToScreen({0, GetTall()});
  switch (openDirection_) {
    case MenuOpenDirection::kAbove:
      // A 120 tall menu over a button at y 500 starts at 379, which leaves a gap of one pixel.
      return LocalToScreen({0, -menuSize.tall - 1});
    case MenuOpenDirection::kBelow:
      return below + Point{0, 1};
    case MenuOpenDirection::kAtCursor:
      return GetInput()->GetCursorPos() + Point{1, 1};
    case MenuOpenDirection::kAlignWithParent:
      if (GetRuntimeParent()) return ParentLocalToScreen({0, GetTall() + openOffsetY_ + 1});
  }
  return below + Point{1, 1};
}

void MenuButton::HideMenu() {
  if (!menu_) return;
  menu_->SetVisible(false);
  ForceDepressed(false);
  // May run twice for one closing: hiding the menu posts MenuClose, which leads back here through
  // OnMenuClose.
  OnHideMenu(menu_.Get());
}

void MenuButton::OnMenuClose() {
  HideMenu();
  PostActionSignal(MakeKeyValues(msg::kMenuClose));
}

void MenuButton::OnKillFocus() {
  // The menu takes the focus as it opens, so only a move to somewhere else closes it.
  if (menu_ && !GetPanelTree()->HasParent(GetInput()->GetFocus(), menu_->GetRuntimePanel())) {
    HideMenu();
  }
  Button::OnKillFocus();
}

void MenuButton::OnCursorEntered() {
  Button::OnCursorEntered();
  GetSkarl()->PostMessage(GetRuntimeParent(),
                          MakeKeyValues("CursorEnteredMenuButton", "SPanel", GetRuntimePanel()));
}

void MenuButton::OnKeyCodePressed(KeyCode code) {
  // Enter clicks when it is typed, and would close the menu again had its press opened it.
  if (code != KeyCode::kEnter) Button::OnKeyCodePressed(code);
}

void MenuButton::OnKeyCodeTyped(KeyCode code) {
  const IInput& input = *GetInput();
  const bool modified = input.IsShiftDown() || input.IsControlDown() || input.IsAltDown();
  if (code == KeyCode::kEnter && !modified && IsEnabled()) DoClick();
  Button::OnKeyCodeTyped(code);
}

}  // namespace skarl2
