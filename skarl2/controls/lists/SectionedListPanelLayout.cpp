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
constexpr int kNoRow = CItemButton::kNoRow;

}  // namespace

std::optional<Rect> SectionedListPanel::GetCellBounds(int itemId, int column) {
  CItemButton* button = FindItem(itemId);
  if (!button) return std::nullopt;
  if (needsRebuild_) ReSortList();
  const std::optional<int> top = GetItemTop(*button);
  if (!top) return std::nullopt;
  const auto [x, wide] = button->GetCellSpan(column);
  return Rect{x, *top - scrollOffset_, wide, lineSpacing_};
}

void SectionedListPanel::ScrollToItem(int itemId) {
  const CItemButton* button = FindItem(itemId);
  if (!button) return;
  if (IsLayoutInvalid() || needsRebuild_) InvalidateLayout(/*layoutNow=*/true);
  const std::optional<int> top = GetItemTop(*button);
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

std::optional<int> SectionedListPanel::GetItemTop(const CItemButton& button) const {
  int row = button.GetRow();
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
  const std::vector<CItemButton*> previous = std::exchange(presented_, {});
  const int headerHeight = GetSectionHeaderHeight();
  int y = kMargin - scrollOffset_;
  int row = 0;
  for (const SectionedListSection& section : sections_) {
    section.header->SetVisible(section.Shows());
    if (!section.Shows()) continue;
    section.header->SetBounds(kMargin, y, width, headerHeight);
    section.header->MoveToFront();
    LayoutItemsInSight(row, section.itemCount, y + headerHeight, width);
    y += headerHeight + section.itemCount * lineSpacing_ + kSectionGap;
    row += section.itemCount;
  }
  // The selected item holds the key focus, even out of sight.
  if (const std::optional<int> top = selected_ ? GetItemTop(*selected_) : std::nullopt) {
    Present(*selected_);
    selected_->SetBounds(kMargin, *top - scrollOffset_, width, lineSpacing_);
  }
  for (CItemButton* button : previous) {
    if (std::ranges::count(presented_, button) == 0) Park(*button);
  }
  LayoutEditPanel();
}

void SectionedListPanel::LayoutItemsInSight(int firstRow, int rowCount, int y, int width) {
  for (int i = std::max(0, -y / lineSpacing_); i < rowCount; ++i) {
    const int top = y + i * lineSpacing_;
    if (top >= GetTall()) break;
    CItemButton& button = *sortedItems_[firstRow + i];
    Present(button);
    button.SetBounds(kMargin, top, width, lineSpacing_);
    button.MoveToFront();
  }
}

void SectionedListPanel::LayoutEditPanel() {
  if (!editPanel_) return;
  if (const std::optional<Rect> cell = GetCellBounds(editItem_, editColumn_)) {
    editPanel_->SetBounds(cell->x, cell->y, cell->wide, GetSectionHeaderHeight());
  }
  editPanel_->MoveToFront();
}

void SectionedListPanel::Present(CItemButton& button) {
  if (button.GetParent() != this) {
    button.SetParent(this);
    button.InvalidateLayout(/*layoutNow=*/true, /*reloadScheme=*/true);
  }
  button.SetVisible(true);
  if (std::ranges::count(presented_, &button) == 0) presented_.push_back(&button);
}

void SectionedListPanel::Park(CItemButton& button) {
  std::erase(presented_, &button);
  if (&button == lastFocused_) {
    button.SetVisible(false);
    presented_.push_back(&button);
  } else if (button.GetParent() != &parking_) {
    button.SetParent(&parking_);
  }
}

}  // namespace skarl2
