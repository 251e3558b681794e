/*
 * Joins a text entry to a drop-down menu and the button that opens it. An item added here carries
 * a SetText message for the box, so a choice arrives in OnSetText, which changes the text, signals
 * the change and hides the menu. OnMenuClose then decides where the focus goes, using
 * chosenFromMenu_ and ignoreNextClose_, which earlier steps have left for it. Item ids are taken
 * to run from 0 to the item count less one.
 */
#include "skarl2/controls/text/ComboBox.h"

#include <algorithm>
#include <utility>

#include "Interfaces/Text.h"
#include "skarl2/controls/core/Characters.h"
#include "skarl2/controls/core/Commands.h"
#include "skarl2/controls/core/Messages.h"
#include "skarl2/controls/menus/Menu.h"
#include "skarl2/controls/text/ComboBoxButton.h"

namespace skarl2 {
namespace {

constexpr std::string_view kButtonCommand = "ButtonClicked";
constexpr std::string_view kDownArrowGlyph = "u";

template <typename Text>
KeyValuesPtr MakeSetText(Text text) {
  return MakeKeyValues(msg::kSetText, key::kText, text);
}

}  // namespace

ComboBox::ComboBox(Panel* parent, std::string_view name, int visibleLines, bool editable)
    : TextEntry(parent, name),
      menu_(new Menu(this, {})),
      button_(new ComboBoxButton(this, {}, kDownArrowGlyph)) {
  SetEditable(editable);
  SetHorizontalScrolling(false);
  menu_->AddActionSignalTarget(this);
  button_->SetCommand(kButtonCommand);
  button_->AddActionSignalTarget(this);
  SetNumberOfEditLines(visibleLines);
}

const ClassMessageMap& ComboBox::GetMessageMap() const {
  static const ClassMessageMap& map =
      DefineMessageMap("ComboBox", TextEntry::GetMessageMap(),
                       {
                           {"ActivateItem", &ComboBox::ActivateItem, "itemID"},
                           {msg::kMenuClose, &ComboBox::OnMenuClose},
                           {msg::kMenuItemSelected, &ComboBox::OnMenuItemSelected},
                           {msg::kSetText, &ComboBox::OnSetText, key::kText},
                       });
  return map;
}

int ComboBox::AddItem(std::string_view textOrToken, const KeyValues* userData) {
  return menu_->AddMenuItem(textOrToken, MakeSetText(textOrToken), this, userData);
}

int ComboBox::AddItem(std::u16string_view text, const KeyValues* userData) {
  return menu_->AddMenuItem(text::ToNarrow(text), MakeSetText(text), this, userData);
}

bool ComboBox::UpdateItem(int id, std::string_view textOrToken, const KeyValues* userData) {
  if (!IsItemIDValid(id)) return false;
  // The message is replaced along with the label, or choosing the item would still put the old
  // text in the box.
  menu_->UpdateMenuItem(id, textOrToken, MakeSetText(textOrToken), userData);
  InvalidateLayout();
  return true;
}

bool ComboBox::UpdateItem(int id, std::u16string_view text, const KeyValues* userData) {
  return UpdateItem(id, text::ToNarrow(text), userData);
}

void ComboBox::DeleteAllItems() {
  menu_->DeleteAllItems();
}

int ComboBox::GetItemCount() const {
  return menu_->GetItemCount();
}

bool ComboBox::IsItemIDValid(int id) const {
  return menu_->IsValidMenuID(id);
}

void ComboBox::SetItemEnabled(int id, bool enabled) {
  menu_->SetItemEnabled(id, enabled);
}

void ComboBox::SetItemEnabled(std::string_view name, bool enabled) {
  menu_->SetItemEnabled(name, enabled);
}

KeyValues* ComboBox::GetItemUserData(int id) const {
  return menu_->GetItemUserData(id);
}

void ComboBox::ActivateItem(int id) {
  menu_->ActivateItem(id);
}

void ComboBox::ActivateItemByRow(int row) {
  menu_->ActivateItemByRow(row);
}

int ComboBox::GetActiveItem() const {
  return menu_->GetActiveItem();
}

std::u16string ComboBox::GetItemText(int id) const {
  const MenuItem* item = menu_->GetMenuItem(id);
  return item ? item->GetWideText() : u"";
}

bool ComboBox::IsItemEnabled(int id) const {
  const MenuItem* item = menu_->GetMenuItem(id);
  return item && item->IsEnabled();
}

// Gives nothing when the text is in no item, as after free typing. With items "A", "B", "B" and
// the last one active the result is 2, not 1, so the arrow keys go on from there.
std::optional<int> ComboBox::FindShownItem() const {
  // Of items with the same text, the chosen one is meant.
  if (IsItemIDValid(GetActiveItem()) && GetItemText(GetActiveItem()) == text_) {
    return GetActiveItem();
  }
  for (int id = 0; id < GetItemCount(); ++id) {
    if (GetItemText(id) == text_) return id;
  }
  return std::nullopt;
}

void ComboBox::OnSetText(std::u16string_view text) {
  const std::u16string shown =
      text.starts_with(u'#') ? Localize(text::ToNarrow(text)) : std::u16string(text);
  // An unchanged text sends no signal, which keeps a listener that sets the box in reply, as
  // PropertySheet does, from starting another round.
  if (shown != text_) {
    SetText(shown);
    PostActionSignal(MakeKeyValues(msg::kTextChanged, key::kText, shown));
  }
  chosenFromMenu_ = true;  // An item's text arrives before "MenuClose", "MenuItemSelected" after.
  HideMenu();
}

void ComboBox::SetMenu(Menu* menu) {
  if (!menu || menu == menu_) return;
  std::exchange(menu_, menu)->MarkForDeletion();
  menu_->SetParent(this);
}

void ComboBox::SetNumberOfEditLines(int visibleLines) {
  menu_->SetNumberOfVisibleItems(visibleLines);
}

void ComboBox::SetDropDownButtonVisible(bool visible) {
  button_->SetVisible(visible);
}

bool ComboBox::IsDropdownVisible() const {
  return menu_->IsVisible();
}

void ComboBox::DoClick() {
  if (IsDropdownVisible()) return HideMenu();
  if (!menu_->IsEnabled()) return;
  chosenFromMenu_ =
      false;  // An earlier choice must not take the focus back from a click elsewhere.
  menu_->SetFixedWidth(GetWide());
  menu_->PerformApplySchemeSettings();
  // Width, scheme and layout come first because PositionMenu needs the menu's height to choose
  // between below and above.
  menu_->InvalidateLayout(/*layoutNow=*/true);
  if (const std::optional<int> id = FindShownItem()) menu_->SetCurrentItemAndScroll(*id);
  PositionMenu();
  MoveToFront();
  OnShowMenu(*menu_);
  menu_->SetVisible(true);
  menu_->RequestFocus();
  SelectNoText();
  button_->SetArmed(true);
}

void ComboBox::HideMenu() {
  menu_->SetVisible(false);
  Repaint();
  OnHideMenu(*menu_);
}

void ComboBox::HideMenuAndReopen() {
  // Set only for an open menu. A closed one has no close to report, and the flag would then
  // swallow a later, real one.
  ignoreNextClose_ = IsDropdownVisible();
  menu_->SetVisible(false);
  DoClick();
}

void ComboBox::OnMenuItemSelected() {
  chosenFromMenu_ = true;
  Repaint();
}

// The first case that holds wins: a box with the focus keeps it, a choice from the menu brings it
// back, and a cursor over the box takes it too. Otherwise the user has gone elsewhere, and the
// button is only disarmed.
void ComboBox::OnMenuClose() {
  if (std::exchange(ignoreNextClose_, false)) return;
  HideMenu();
  if (HasFocus()) {
    SelectAllText(false);
  } else if (std::exchange(chosenFromMenu_, false)) {
    RequestFocus();
  } else if (IsCursorOver()) {
    SelectAllText(false);
    OnCursorEntered();
    RequestFocus();
  } else {
    button_->SetArmed(false);
  }
}

const Command<ComboBox> ComboBox::kCommands[] = {
    {kButtonCommand, [](ComboBox& box) { box.DoClick(); }},
};

void ComboBox::OnCommand(std::string_view command) {
  if (!RunCommand(*this, kCommands, command)) Panel::OnCommand(command);
}

const ClassCommands& ComboBox::GetCommands() const {
  static const ClassCommands commands(kCommands, Panel::GetCommands());
  return commands;
}

void ComboBox::ApplySchemeSettings(IScheme& scheme) {
  TextEntry::ApplySchemeSettings(scheme);
  SetBorder(scheme.GetBorder("ComboBoxBorder"));
}

void ComboBox::OnSizeChanged(int wide, int tall) {
  TextEntry::OnSizeChanged(wide, tall);
  // The button's width follows from the height, so it is laid out before that width is taken off
  // the room for the text.
  PerformLayout();
  SetDrawWidth(wide - button_->GetWide());
}

void ComboBox::PerformLayout() {
  constexpr Point kButtonShift = {4, 2};
  TextEntry::PerformLayout();
  const auto [wide, tall] = GetPaintSize();
  const int side = tall - kButtonShift.y;
  // For a paint size of 200 by 24 the button is 22 square at x 180, y 2, so its right edge is at
  // 202.
  button_->SetBounds(wide - tall + kButtonShift.x, kButtonShift.y, side, side);
  button_->SetEnabled(IsEnabled());
  SetCursor(IsEditable() ? CursorCode::kText : CursorCode::kArrow);
  PositionMenu();
}

Point ComboBox::GetMenuAnchor() const {
  if (openDirection_ == OpenDirection::kAtCursor) return GetInput()->GetCursorPos();
  const Point bottomLeft = {0, GetTall()};
  if (openDirection_ == OpenDirection::kAlignWithParent && GetRuntimeParent()) {
    // Here bottomLeft is read in the parent's coordinates, which lines the menu up with the
    // parent's left edge. The -1 cancels the 1 that PositionMenu adds to x.
    return ParentLocalToScreen(bottomLeft) + Point{-1, openOffset_};
  }
  return LocalToScreen(bottomLeft);
}

void ComboBox::PositionMenu() {
  const auto [x, y] = GetMenuAnchor();
  // Leaves one row free between menu and box. With y 700, a menu 200 tall and a box 24 tall this
  // is 475. In a work area from 0 to 768 the menu would end at 900 below, so kDown uses 475. Where
  // neither side has room, it stays below.
  const int above = y - menu_->GetTall() - GetTall() - 1;
  const Rect workArea = GetSurface()->GetWorkspaceBounds();
  const bool fitsOnlyAbove = y + menu_->GetTall() >= workArea.Bottom() && above >= workArea.y;
  switch (openDirection_) {
    case OpenDirection::kUp:
      menu_->SetPos(x, above);
      break;
    case OpenDirection::kDown:
      menu_->SetPos(x, fitsOnlyAbove ? above : y + 1);
      break;
    default:
      menu_->SetPos(x + 1, y + 1);
  }
  menu_->SetFixedWidth(GetWide());
}

void ComboBox::OnMousePressed(MouseCode code) {
  if (!IsEnabled()) return;
  if (!IsCursorOver()) {
    HideMenu();
  } else if (IsEditable()) {
    TextEntry::OnMousePressed(code);
    HideMenu();
  } else {
    // The focus is requested before DoClick, which passes it on to the menu; the other way round
    // the box would take it back.
    RequestFocus();
    DoClick();
  }
}

void ComboBox::OnMouseDoublePressed(MouseCode code) {
  if (IsEditable()) {
    TextEntry::OnMouseDoublePressed(code);
  } else {
    OnMousePressed(code);
  }
}

void ComboBox::OnCursorEntered() {
  button_->OnCursorEntered();
  TextEntry::OnCursorEntered();
}

void ComboBox::OnCursorExited() {
  // The button stays armed while the menu is open, and OnMenuClose sees to it afterwards.
  if (IsDropdownVisible()) return;
  button_->SetArmed(false);
  TextEntry::OnCursorExited();
}

void ComboBox::OnKeyCodeTyped(KeyCode code) {
  if (code != KeyCode::kUp && code != KeyCode::kDown) return TextEntry::OnKeyCodeTyped(code);
  MoveAlongMenuItemList(code == KeyCode::kUp ? -1 : 1);
}

// Skips disabled items and does not wrap: from 1, with 2 disabled, Down gives 3. At the end of the
// list the shown item is chosen again.
void ComboBox::MoveAlongMenuItemList(int direction) {
  const std::optional<int> shown = FindShownItem();
  if (!shown) return;
  int id = *shown + direction;
  while (IsItemIDValid(id) && !IsItemEnabled(id))
    id += direction;
  ChooseByKey(IsItemIDValid(id) ? id : *shown);
}

void ComboBox::OnKeyTyped(char16_t character) {
  const int count = GetItemCount();
  if (IsEditable() || count == 0) return TextEntry::OnKeyTyped(character);
  if (!IsPrintable(character)) return;
  const int start = IsItemIDValid(GetActiveItem()) ? GetActiveItem() : 0;
  // Starts after the active item and wraps, so repeated presses of a letter visit its enabled
  // items in turn. With five items and 3 active it tries 4, 0, 1 and 2.
  for (int step = 1; step < count; ++step) {
    const int id = (start + step) % count;
    const std::u16string text = GetItemText(id);
    const bool matches = !text.empty() && ToLower(text.front()) == ToLower(character);
    if (matches && IsItemEnabled(id)) return ChooseByKey(id);
  }
  ChooseByKey(start);
}

void ComboBox::ChooseByKey(int id) {
  if (!IsEnabled() || !IsItemEnabled(id)) return;
  // Sets the text at once. If the item's own SetText follows from ActivateItem, it finds the same
  // text and signals nothing more.
  OnSetText(GetItemText(id));
  SelectAllText(false);
  menu_->ActivateItem(id);
}

void ComboBox::OnSetFocus() {
  TextEntry::OnSetFocus();
  GotoTextEnd();
  SelectAllText(false);
}

void ComboBox::OnKillFocus() {
  // The edit menu works on the selection, so the selection must outlast the loss of focus while
  // that menu is open.
  if (!IsEditMenuOpen()) SelectNoText();
}

}  // namespace skarl2
