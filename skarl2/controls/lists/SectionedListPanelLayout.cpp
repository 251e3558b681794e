// Where the headers and items of a SectionedListPanel lie, and which items are in sight.

#include <algorithm>
#include <utility>

#include "skarl2/controls/lists/ItemButton.h"
#include "skarl2/controls/lists/ListSupport.h"
#include "skarl2/controls/lists/SectionHeader.h"
#include "skarl2/controls/lists/SectionedListPanel.h"
#include "skarl2/controls/scrolling/ScrollBar.h"

namespace skarl2 {
namespace {

constexpr int kMargin = 5;
constexpr int kSectionGap = 8;
constexpr int kDefaultHeaderHeight = 20;
constexpr int kHeaderPadding = 7;
constexpr int kScrollBarWidth = 18;
constexpr int kBorderAllowance = 2;

}  // namespace

std::optional<Rect> SectionedListPanel::GetCellBounds(int itemId, int column) {
  SectionedListItem* item = FindItem(itemId);
  if (!item) return std::nullopt;
  if (needsRebuild_) ReSortList();
  const std::optional<int> top = GetItemTop(itemId);
  if (!top) return std::nullopt;
  // An item out of sight borrows a button to be measured by.
  const bool borrows = !item->button;
  const auto [x, wide] = BindButton(itemId).GetCellSpan(column);
  if (borrows) ReleaseButton(*item);
  return Rect{x, *top - scrollOffset_, wide, lineSpacing_};
}

void SectionedListPanel::ScrollToItem(int itemId) {
  if (!IsItemIDValid(itemId)) return;
  if (IsLayoutInvalid() || needsRebuild_) InvalidateLayout(/*layoutNow=*/true);
  const std::optional<int> top = GetItemTop(itemId);
  if (!top) return;
  const int lowestTop = GetTall() - std::max(GetSectionHeaderHeight(), lineSpacing_);
  if (!scrollBar_->IsVisible()) {
    scrollBar_->SetValue(0);
  } else if (*top < scrollBar_->GetValue()) {
    scrollBar_->SetValue(*top);
  } else if (*top - scrollBar_->GetValue() > lowestTop) {
    scrollBar_->SetValue(*top - lowestTop);
  }
  Repaint();
}

Size SectionedListPanel::GetContentSize() {
  if (needsRebuild_) ReSortList();
  return {GetWide(), ComputeContentHeight()};
}

void SectionedListPanel::OnSizeChanged(int wide, int tall) {
  Panel::OnSizeChanged(wide, tall);
  scrollBar_->SetValue(0);
  OnSliderMoved();
}

void SectionedListPanel::OnSliderMoved() {
  InvalidateLayout();
  Repaint();
}

int SectionedListPanel::GetSectionHeaderHeight() const {
  const FontHandle font = sections_.empty() ? kNoFont : sections_.front().header->GetFont();
  return font ? GetSurface()->GetFontTall(font) + kHeaderPadding : kDefaultHeaderHeight;
}

int SectionedListPanel::ComputeContentHeight() const {
  const int overhead = GetSectionHeaderHeight() + kSectionGap;
  int height = kMargin;
  for (const SectionedListSection& section : sections_) {
    if (section.Shows()) height += overhead + section.itemCount * lineSpacing_;
  }
  return height;
}

std::optional<int> SectionedListPanel::GetItemTop(int itemId) const {
  int row = items_[itemId].row;
  int y = kMargin;
  for (const SectionedListSection& section : sections_) {
    if (row == kNoRow || !section.Shows()) continue;
    y += GetSectionHeaderHeight();
    if (row < section.itemCount) return y + row * lineSpacing_;
    y += section.itemCount * lineSpacing_ + kSectionGap;
    row -= section.itemCount;
  }
  return std::nullopt;
}

void SectionedListPanel::PerformLayout() {
  const auto [wide, contentHeight] = GetContentSize();
  Panel::PerformLayout();
  const int tall = GetTall();
  const bool scrolls = scrollBarEnabled_ && contentHeight > tall;
  const int barWidth = scrolls ? Scaled(kScrollBarWidth) : 0;
  scrollOffset_ = FitScrollRange(*scrollBar_, scrolls ? contentHeight : tall, tall);
  scrollBar_->SetVisible(scrolls);
  if (scrolls) {
    scrollBar_->MoveToFront();
    scrollBar_->SetBounds(wide - barWidth - kBorderAllowance, 0, barWidth, tall - kBorderAllowance);
  }
  LayoutPanels(wide - 2 * kMargin - barWidth);
  Repaint();
}

void SectionedListPanel::LayoutPanels(int width) {
  const int headerHeight = GetSectionHeaderHeight();
  // Which items are shown, then where, so that buttons move only between items that come and go.
  std::vector<std::vector<int>> inSight(sections_.size());
  std::vector<int> shown;
  int y = kMargin - scrollOffset_;
  int row = 0;
  for (std::size_t i = 0; i < sections_.size(); ++i) {
    const SectionedListSection& section = sections_[i];
    if (!section.Shows()) continue;
    ListItemsInSight(row, section.itemCount, y + headerHeight, inSight[i]);
    shown.insert(shown.end(), inSight[i].begin(), inSight[i].end());
    y += headerHeight + section.itemCount * lineSpacing_ + kSectionGap;
    row += section.itemCount;
  }
  // The selected item holds the key focus, even out of sight, and the edited one its panel.
  std::vector<int> kept;
  for (const int itemId : {selected_, IsInEditMode() ? editItem_ : kNoItem}) {
    if (IsItemIDValid(itemId) && items_[itemId].row != kNoRow) kept.push_back(itemId);
  }
  for (CItemButton* button : buttons_) {
    const int itemId = button->GetItemId();
    if (button->IsBound() &&
        std::ranges::count(shown, itemId) + std::ranges::count(kept, itemId) == 0) {
      ReleaseButton(items_[itemId]);
    }
  }
  const auto place = [&](int itemId) {
    CItemButton& button = BindButton(itemId);
    button.SetBounds(kMargin, *GetItemTop(itemId) - scrollOffset_, width, lineSpacing_);
    button.SetVisible(true);
    return &button;
  };
  y = kMargin - scrollOffset_;
  for (std::size_t i = 0; i < sections_.size(); ++i) {
    const SectionedListSection& section = sections_[i];
    section.header->SetVisible(section.Shows());
    if (!section.Shows()) continue;
    section.header->SetBounds(kMargin, y, width, headerHeight);
    section.header->MoveToFront();
    for (const int itemId : inSight[i])
      place(itemId)->MoveToFront();
    y += headerHeight + section.itemCount * lineSpacing_ + kSectionGap;
  }
  std::ranges::for_each(kept, place);
  LayoutEditPanel();
}

void SectionedListPanel::ListItemsInSight(int firstRow, int rowCount, int y,
                                          std::vector<int>& itemIds) const {
  for (int i = std::max(0, -y / lineSpacing_); i < rowCount; ++i) {
    if (y + i * lineSpacing_ >= GetTall()) break;
    itemIds.push_back(sortedItems_[firstRow + i]);
  }
}

void SectionedListPanel::LayoutEditPanel() {
  if (!editPanel_) return;
  if (const std::optional<Rect> cell = GetCellBounds(editItem_, editColumn_)) {
    editPanel_->SetBounds(cell->x, cell->y, cell->wide, GetSectionHeaderHeight());
  }
  editPanel_->MoveToFront();
}

}  // namespace skarl2
