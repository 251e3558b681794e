// A menu's current item, and the keys and mouse movements that change it.

#include "skarl2/controls/core/Characters.h"
#include "skarl2/controls/core/Messages.h"
#include "skarl2/controls/menus/Menu.h"

namespace skarl2 {

// Leaves the new row unarmed; the keyboard paths call ArmCurrentItem afterwards.
void Menu::SetCurrentItem(int id) {
  if (id == currentItem_) return;
  ClearCurrentItem();
  PostActionSignal(MakeKeyValues("MenuItemHighlight", "itemID", id));
  currentItem_ = id;
}

void Menu::SetCurrentItemAndScroll(int id) {
  SetCurrentItem(id);
  if (IsValidMenuID(id) && !IsRowInView(id)) ScrollTo(id);
  ArmCurrentItem();
}

void Menu::ClearCurrentItem() {
  if (MenuItem* item = GetMenuItem(currentItem_)) item->DisarmItem();
  currentItem_ = kNoItem;
}

void Menu::ArmCurrentItem() {
  if (MenuItem* item = GetMenuItem(currentItem_)) item->ArmItem();
}

void Menu::MoveAlongItemList(int direction) {
  // At most one move per row, so the loop ends even in a menu whose items are all hidden or blank.
  for (int moves = 0; moves < GetItemCount(); ++moves) {
    MoveOneRow(direction);
    const MenuItem* item = GetMenuItem(currentItem_);
    if (item && item->IsVisible() && !item->GetWideText().empty()) return;
  }
}

// A menu that scrolls stops at its ends; any other wraps around.
void Menu::MoveOneRow(int direction) {
  const int lastRow = GetItemCount() - 1;
  // With no current row GetMenuID gives -1, so down starts at row 0. Up gives -2, which the checks
  // below turn into the last row, or the first shown row when the menu scrolls.
  int row = GetMenuID(currentItem_) + direction;
  if (row > lastRow) row = IsScrolling() ? lastRow : 0;
  if (row < 0) row = IsScrolling() ? FirstShownRow() : lastRow;
  // Tries a scroll by one row first, which is enough for a step past the edge of the view; a row
  // farther away is scrolled to directly.
  if (!IsRowInView(row)) ScrollTo(FirstShownRow() + direction);
  if (!IsRowInView(row)) ScrollTo(row);
  SetCurrentItem(row);
}

void Menu::OnKeyCodePressed(KeyCode) {
  keyboardMode_ = true;
  // In a cascade the parent is a MenuItem, which passes this on to the menu around it.
  if (GetParent()) PostMessage(GetParent(), MakeKeyValues(msg::kKeyModeSet));
}

void Menu::OnKeyCodeTyped(KeyCode code) {
  const bool altDown = GetInput()->IsAltDown();
  if (altDown) PostActionSignal(MakeKeyValues(msg::kMenuClose));
  if (!HandleKey(code) || altDown) Panel::OnKeyCodeTyped(code);
}

bool Menu::HandleKey(KeyCode code) {
  const MenuItem* current = GetMenuItem(currentItem_);
  switch (code) {
    case KeyCode::kUp:
    case KeyCode::kDown:
      MoveAlongItemList(code == KeyCode::kUp ? -1 : 1);
      ArmCurrentItem();
      return true;
    case KeyCode::kEnter:
    case KeyCode::kRight:
      if (!current || (code == KeyCode::kRight && !current->HasMenu())) return false;
      ActivateItem(currentItem_);
      return true;
    case KeyCode::kEscape:
    case KeyCode::kLeft:
      // Left closes only a cascade; in a top menu the key goes on to the parent.
      if (code == KeyCode::kLeft && !GetParentMenuItem()) return false;
      SetVisible(false);
      return true;
    default:
      return true;
  }
}

void Menu::OnKeyTyped(char16_t character) {
  for (int distance = 1; distance <= GetItemCount(); ++distance) {
    // Starts after the current row and comes to that row last: with 4 rows and row 2 current, the
    // order is 3, 0, 1, 2. An empty menu never enters the loop, so the remainder is never taken by
    // 0.
    const int id = (GetMenuID(currentItem_) + distance) % GetItemCount();
    const MenuItem* item = GetMenuItem(id);
    if (!item || item->GetWideText().empty()) continue;
    if (ToLower(item->GetWideText().front()) == ToLower(character)) {
      SetCurrentItemAndScroll(id);
      return;
    }
  }
}

void Menu::OnCursorMoved(int x, int y) {
  keyboardMode_ = false;
  const PanelHandle self(this);
  SendToParent(MakeKeyValues(msg::kOnCursorMoved, key::kX, x, key::kY, y));
  // Sending to the parent may delete or hide this menu, so both are checked.
  if (self && IsVisible()) RequestFocus();
}

void Menu::OnCursorEnteredMenuItem(RuntimePanel panel) {
  const int id = FindItem(FromRuntimePanel(panel));
  if (keyboardMode_ || !IsVisible() || id == kNoItem) return;
  MenuItem* item = GetMenuItem(id);
  item->ArmItem();
  item->OpenCascadeMenu();
  SetCurrentItem(id);
}

void Menu::OnCursorExitedMenuItem(RuntimePanel panel) {
  auto* item = dynamic_cast<MenuItem*>(FromRuntimePanel(panel));
  // The row stays current, so the arrow keys go on from it.
  if (item && !keyboardMode_) item->DisarmItem();
}

void Menu::OnMouseWheeled(int delta) {
  if (IsScrolling()) ScrollTo(FirstShownRow() - delta);
}

}  // namespace skarl2
