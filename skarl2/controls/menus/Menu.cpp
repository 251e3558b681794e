/*
 * Builds, finds, updates and closes the rows of a popup menu, and carries a choice or a loss of
 * focus through nested menus. The Add overloads that take a text all end in AddNewItem, which
 * creates a MenuItem and hands it to AddMenuItem(MenuItem*) to become the last row. A chosen item
 * posts a message that OnMenuItemSelected answers by hiding the menu and passing the message up,
 * so a chain of cascades closes from the inside out. Hiding goes through SetVisible, which also
 * closes open cascades and drops the highlight.
 */
#include "skarl2/controls/menus/Menu.h"

#include <algorithm>

#include "Interfaces/Text.h"
#include "skarl2/controls/core/Messages.h"
#include "skarl2/controls/scrolling/ScrollBar.h"

namespace skarl2 {
namespace {

constexpr int kScrollBarWidth = 18;

}  // namespace

Menu::Menu(Panel* parent, std::string_view name)
    : Panel(parent, name),
      scrollBar_(new ScrollBar(this, "MenuScrollBar", /*vertical=*/true)),
      scrollBarWidth_(Scaled(kScrollBarWidth)) {
  SetZPos(1);
  // The base call skips Menu::SetVisible, which posts MenuClose and walks the items when it hides
  // a menu.
  Panel::SetVisible(false);
  MakePopup(/*showInTaskbar=*/false);
  scrollBar_->SetVisible(false);
  scrollBar_->AddActionSignalTarget(this);
}

const ClassMessageMap& Menu::GetMessageMap() const {
  static const auto& map = DefineMessageMap(
      "Menu", Panel::GetMessageMap(),
      {
          {msg::kMenuItemSelected, &Menu::OnMenuItemSelected, key::kPanel},
          {msg::kScrollBarSliderMoved, &Menu::OnSliderMoved},
          {msg::kKeyModeSet, &Menu::OnKeyModeSet},
          {msg::kCursorEnteredMenuItem, &Menu::OnCursorEnteredMenuItem, key::kSPanel},
          {msg::kCursorExitedMenuItem, &Menu::OnCursorExitedMenuItem, key::kSPanel},
      });
  return map;
}

int Menu::AddMenuItem(MenuItem* item) {
  if (!item) return kNoItem;
  if (item->GetParent() != this) item->SetParent(this);
  // The id is the old item count. An item that dies later leaves its handle behind, so the rows
  // after it keep their ids.
  items_.emplace_back(item);
  InvalidateWidth();
  return GetItemCount() - 1;
}

int Menu::AddNewItem(std::string_view name, Text text, Command command, Panel* target,
                     const KeyValues* userData, Menu* cascadeMenu, bool checkable) {
  MenuItem* item = std::visit(
      [&](auto label) { return new MenuItem(this, name, label, cascadeMenu, checkable); }, text);
  std::visit([item](auto& value) { item->SetCommand(std::move(value)); }, command);
  if (target) item->AddActionSignalTarget(target);
  item->SetUserData(userData);
  return AddMenuItem(item);
}

int Menu::AddMenuItem(std::string_view text, Panel* target, const KeyValues* userData) {
  return AddMenuItem(text, text, text, target, userData);
}

int Menu::AddMenuItem(std::string_view text, Command command, Panel* target,
                      const KeyValues* userData) {
  return AddMenuItem(text, text, std::move(command), target, userData);
}

int Menu::AddMenuItem(std::string_view name, Text text, Command command, Panel* target,
                      const KeyValues* userData) {
  return AddCascadingMenuItem(name, text, std::move(command), target, nullptr, userData);
}

int Menu::AddCheckableMenuItem(std::string_view text, Panel* target, const KeyValues* userData) {
  return AddCheckableMenuItem(text, text, text, target, userData);
}

int Menu::AddCheckableMenuItem(std::string_view text, Command command, Panel* target,
                               const KeyValues* userData) {
  return AddCheckableMenuItem(text, text, std::move(command), target, userData);
}

int Menu::AddCheckableMenuItem(std::string_view name, Text text, Command command, Panel* target,
                               const KeyValues* userData) {
  return AddNewItem(name, text, std::move(command), target, userData, nullptr, /*checkable=*/true);
}

int Menu::AddCascadingMenuItem(std::string_view text, Panel* target, Menu* cascadeMenu,
                               const KeyValues* userData) {
  return AddCascadingMenuItem(text, text, text, target, cascadeMenu, userData);
}

int Menu::AddCascadingMenuItem(std::string_view text, Command command, Panel* target,
                               Menu* cascadeMenu, const KeyValues* userData) {
  return AddCascadingMenuItem(text, text, std::move(command), target, cascadeMenu, userData);
}

int Menu::AddCascadingMenuItem(std::string_view name, Text text, Command command, Panel* target,
                               Menu* cascadeMenu, const KeyValues* userData) {
  return AddNewItem(name, text, std::move(command), target, userData, cascadeMenu,
                    /*checkable=*/false);
}

void Menu::DeleteAllItems() {
  for (MenuItem* item : GetItems()) {
    item->SetVisible(false);
    item->MarkForDeletion();
  }
  items_.clear();
  // Set directly, since SetCurrentItem would post a highlight message for a menu that is being
  // emptied.
  currentItem_ = kNoItem;
  activeItem_ = 0;
  InvalidateWidth();
}

MenuItem* Menu::GetMenuItem(int id) const {
  return IsValidMenuID(id) ? items_[id].Get() : nullptr;
}

// Skips handles whose item is gone, so a position in the result is not an id: with rows {A, gone,
// C}, C is at 1 here while FindItem answers 2.
std::vector<MenuItem*> Menu::GetItems() const {
  std::vector<MenuItem*> living;
  for (const auto& handle : items_) {
    if (MenuItem* item = handle.Get()) living.push_back(item);
  }
  return living;
}

int Menu::FindItem(const Panel* item) const {
  const auto found = std::ranges::find(items_, item, &HandleTo<MenuItem>::Get);
  // A null item is refused here, since it would otherwise match the first handle whose item is
  // gone.
  return item && found != items_.end() ? static_cast<int>(found - items_.begin()) : kNoItem;
}

int Menu::GetShownItemCount() const {
  return std::min(GetItemCount(), visibleItemCount_);
}

void Menu::UpdateMenuItem(int id, Text text, KeyValuesPtr message, const KeyValues* userData) {
  MenuItem* item = GetMenuItem(id);
  if (!item) return;
  std::visit([item](auto label) { item->SetText(label); }, text);
  item->SetCommand(std::move(message));
  if (userData) item->SetUserData(userData);
}

KeyValues* Menu::GetItemUserData(int id) const {
  const MenuItem* item = GetMenuItem(id);
  return item && item->IsEnabled() ? item->GetUserData() : nullptr;
}

void Menu::SetItemEnabled(int id, bool enabled) {
  if (MenuItem* item = GetMenuItem(id)) item->SetEnabled(enabled);
}

void Menu::SetItemEnabled(std::string_view name, bool enabled) {
  for (MenuItem* item : GetItems()) {
    if (text::EqualsNoCase(item->GetName(), name)) item->SetEnabled(enabled);
  }
}

void Menu::SetItemChecked(int id, bool checked) {
  if (MenuItem* item = GetMenuItem(id)) item->SetChecked(checked);
}

bool Menu::IsItemChecked(int id) const {
  const MenuItem* item = GetMenuItem(id);
  return item && item->IsChecked();
}

void Menu::ActivateItem(int id) {
  MenuItem* item = GetMenuItem(id);
  if (!item || !item->IsEnabled()) return;
  // An item with a cascade only opens it here, and only in keyboard mode; its row still becomes
  // the active one.
  item->FireActionSignal();
  activeItem_ = id;
}

void Menu::OnMenuItemSelected(Panel* item) {
  SetVisible(false);
  // An item chosen in a cascade is not among this menu's rows, so FindItem answers kNoItem and the
  // active row stays.
  if (const int id = FindItem(item); id != kNoItem) activeItem_ = id;
  // In a cascade the parent is a MenuItem, whose own map has no entry for this message, so the
  // menu around it gets a copy.
  for (const Panel* listener : {static_cast<Panel*>(GetParentMenu()), GetParent()}) {
    if (listener) PostMessage(listener, MakeKeyValues(msg::kMenuItemSelected, key::kPanel, item));
  }
}

void Menu::OnCommand(std::string_view command) {
  PostActionSignal(MakeKeyValues(msg::kCommand, key::kCommand, command));
}

void Menu::SetVisible(bool visible) {
  // Without this, hiding a hidden menu would post MenuClose again, and MenuButton answers that
  // message by hiding the menu: the two would go on for ever.
  if (visible == IsVisible()) return;
  if (visible) {
    Panel::SetVisible(true);
    MoveToFront();
    RequestFocus();
    return;
  }
  PostActionSignal(MakeKeyValues(msg::kMenuClose));
  CloseOtherMenus(nullptr);
  SetCurrentItem(kNoItem);
  Panel::SetVisible(false);
}

void Menu::OnKillFocus() {
  if (!IsVisible()) return;
  const RuntimePanel focus = GetInput()->GetFocus();
  // Focus on a panel below this one, such as a cascade, keeps the menu open. With no focus
  // anywhere, a menu that takes no keyboard input stays open too.
  if (focus ? GetPanelTree()->HasParent(focus, GetRuntimePanel()) : !IsKeyBoardInputEnabled()) {
    return;
  }
  const Menu* parentMenu = GetParentMenu();
  // When the focus is back in the parent menu and the mouse is in charge, this cascade stays open
  // in front of it.
  if (parentMenu && parentMenu->HasFocus() && !keyboardMode_) {
    MoveToFront();
    return;
  }
  PostActionSignal(MakeKeyValues(msg::kMenuClose));
  SetVisible(false);
}

void Menu::CloseOtherMenus(const MenuItem* exception) {
  for (MenuItem* item : GetItems()) {
    if (item != exception) item->CloseCascadeMenu();
  }
}

MenuItem* Menu::GetParentMenuItem() const {
  // MenuItem::InitItem makes a cascade the child of its item, so this is null for a menu with any
  // other parent.
  return dynamic_cast<MenuItem*>(GetParent());
}

Menu* Menu::GetParentMenu() const {
  const MenuItem* item = GetParentMenuItem();
  return item ? item->GetParentMenu() : nullptr;
}

void Menu::SetFgColor(Color color) {
  Panel::SetFgColor(color);
  for (const MenuItem* item : GetItems()) {
    // The call is virtual, so the colour runs down through nested cascades.
    if (item->HasMenu()) item->GetMenu()->SetFgColor(color);
  }
}

void Menu::SetBgColor(Color color) {
  Panel::SetBgColor(color);
  for (const MenuItem* item : GetItems()) {
    if (item->HasMenu()) item->GetMenu()->SetBgColor(color);
  }
}

}  // namespace skarl2
