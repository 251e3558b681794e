/*
 * Stacks check boxes of a fixed height in a panel and scrolls them. An item id is an index into
 * items_, so ids stay valid until RemoveAll empties the list. PerformLayout turns the scroll bar's
 * value into the position of each box, and for this reason a moved slider asks for a new layout.
 * Changes of a box arrive as action signals and are posted on to the list's own targets.
 */
#include "skarl2/controls/lists/CheckButtonList.h"

#include <algorithm>
#include <utility>

#include "skarl2/controls/buttons/CheckButton.h"
#include "skarl2/controls/core/Messages.h"
#include "skarl2/controls/lists/ListSupport.h"
#include "skarl2/controls/scrolling/ScrollBar.h"

namespace skarl2 {
namespace {

constexpr int kMargin = 4;
constexpr int kItemHeight = 22;
constexpr int kScrollBarWidth = 19;
constexpr int kBorderAllowance = 2;
constexpr int kWheelStep = 15;

}  // namespace

CheckButtonList::CheckButtonList(Panel* parent, std::string_view name)
    : EditablePanel(parent, name), scrollBar_(new ScrollBar(this, "", /*vertical=*/true)) {
  scrollBar_->AddActionSignalTarget(this);
}

const ClassMessageMap& CheckButtonList::GetMessageMap() const {
  static const ClassMessageMap& map =
      DefineMessageMap("CheckButtonList", EditablePanel::GetMessageMap(),
                       {{msg::kCheckButtonChecked, &CheckButtonList::OnCheckButtonChecked},
                        {msg::kScrollBarSliderMoved, &CheckButtonList::OnScrollBarSliderMoved}});
  return map;
}

int CheckButtonList::AddItem(std::string_view textOrToken, bool checked, KeyValuesPtr userData) {
  // The box gets its state before it joins the list, which must not take that for a change.
  auto* button = new CheckButton(nullptr, "", textOrToken);
  button->SetSelected(checked);
  button->SetParent(this);
  button->AddActionSignalTarget(this);
  items_.push_back({button, std::move(userData)});
  // The item is already in the list here, so tab positions count from 1.
  button->SetTabPosition(GetItemCount());
  InvalidateLayout();
  return GetHighestItemID();
}

void CheckButtonList::RemoveAll() {
  // The exchange empties items_ before the loop starts, so no id is valid any more while the boxes
  // are hidden and marked. The user data is freed when the loop ends.
  for (const Item& item : std::exchange(items_, {})) {
    item.button->SetVisible(false);
    item.button->MarkForDeletion();
  }
  InvalidateLayout();
}

KeyValues* CheckButtonList::GetItemData(int itemId) const {
  return IsItemIDValid(itemId) ? items_[itemId].userData.get() : nullptr;
}

bool CheckButtonList::IsItemChecked(int itemId) const {
  return IsItemIDValid(itemId) && items_[itemId].button->IsSelected();
}

int CheckButtonList::GetCheckedItemCount() const {
  return static_cast<int>(
      std::ranges::count_if(items_, [](const Item& item) { return item.button->IsSelected(); }));
}

void CheckButtonList::SetItemCheckable(int itemId, bool checkable) {
  if (IsItemIDValid(itemId)) items_[itemId].button->SetCheckButtonCheckable(checkable);
}

void CheckButtonList::ApplySchemeSettings(IScheme& scheme) {
  EditablePanel::ApplySchemeSettings(scheme);
  SetBorder(scheme.GetBorder("ButtonDepressedBorder"));
}

void CheckButtonList::PerformLayout() {
  EditablePanel::PerformLayout();
  const auto [wide, tall] = GetSize();
  const int contentHeight = GetItemCount() * kItemHeight + kMargin;
  const bool scrolls = contentHeight > tall;
  // Ten items need 10 * 22 + 4 = 224 pixels. In a list 100 tall that scrolls, and with a scroll
  // value of 30 the first box starts at y = 4 - 30 = -26.
  int y = kMargin - FitScrollRange(*scrollBar_, scrolls ? contentHeight + 1 : tall, tall);
  scrollBar_->SetVisible(scrolls);
  scrollBar_->SetBounds(wide - kScrollBarWidth - kBorderAllowance, 0, kScrollBarWidth,
                        tall - kBorderAllowance);
  SetPaintBorderEnabled(scrolls);
  for (const Item& item : items_) {
    item.button->SetBounds(kMargin, y, wide - kScrollBarWidth - 2 * kMargin, kItemHeight);
    y += kItemHeight;
  }
}

void CheckButtonList::OnMouseWheeled(int delta) {
  // A positive delta lowers the value and so moves towards the first item: a delta of 2 scrolls up
  // by 30 pixels.
  scrollBar_->SetValue(scrollBar_->GetValue() - delta * kWheelStep);
}

void CheckButtonList::RequestFocus(FocusDirection direction) {
  // Focus that comes in backwards starts at the last box, so that stepping back through the panels
  // visits the boxes in reverse.
  if (direction == FocusDirection::kBackward && !items_.empty()) {
    items_.back().button->RequestFocus(direction);
  } else {
    EditablePanel::RequestFocus(direction);
  }
}

// Scrolls the box that takes the focus into sight.
void CheckButtonList::OnRequestFocus(RuntimePanel subFocus, RuntimePanel defaultPanel) {
  EditablePanel::OnRequestFocus(subFocus, defaultPanel);
  const auto item = std::ranges::find(items_, FromRuntimePanel(subFocus), &Item::button);
  if (item == items_.end()) return;
  const int top = static_cast<int>(item - items_.begin()) * kItemHeight;
  // The smallest scroll value that shows the whole box. For item 9 in a list 100 tall, top is 198
  // and least is 124, which puts the box at y = 78 to 100. A value between least and top is left
  // alone, so a box already in sight does not move.
  const int least = top + kItemHeight + kMargin - GetTall();
  scrollBar_->SetValue(std::min(std::max(scrollBar_->GetValue(), least), top));
}

void CheckButtonList::OnCheckButtonChecked() {
  // The message carries no item id, so a receiver has to ask the list which boxes are checked.
  PostActionSignal(MakeKeyValues(msg::kCheckButtonChecked));
}

void CheckButtonList::OnScrollBarSliderMoved() {
  InvalidateLayout();
  Repaint();
}

}  // namespace skarl2
