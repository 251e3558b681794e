/*
 * Keeps the rows of a table, sorts them and paints the part in sight. rows_ owns the items under
 * ids, while shownRows_ lists the ids of the visible ones from top to bottom, so an item id and a
 * row number must not be mixed up. Each column caches a rank for every item, and sorting works on
 * these ranks. Changes mostly just mark the layout or the order as outdated; PerformLayout and
 * Paint catch up with a pending sort before they use the rows.
 */
#include "skarl2/controls/lists/ListPanel.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "Interfaces/Text.h"
#include "skarl2/controls/core/Messages.h"
#include "skarl2/controls/lists/ColumnButton.h"
#include "skarl2/controls/lists/ColumnRanks.h"
#include "skarl2/controls/lists/ListSupport.h"
#include "skarl2/controls/scrolling/ScrollBar.h"

namespace skarl2 {
namespace {

constexpr int kScrollBarWidth = 18;
constexpr int kBorderAllowance = 2;
constexpr int kRowPadding = 2;
constexpr int kRowGap = 1;
constexpr int kCellIndent = 2;
// A last row shows only when no more than this is cut off.
constexpr int kMaxCutOff = 3;
constexpr Point kEmptyTextOffset = {8, 4};

}  // namespace

ListPanel::ListPanel(Panel* parent, std::string_view name) : Panel(parent, name) {
  ResetVerticalScrollBar();
}

const ClassMessageMap& ListPanel::GetMessageMap() const {
  static const ClassMessageMap& map = DefineMessageMap(
      "ListPanel", Panel::GetMessageMap(),
      {{msg::kScrollBarSliderMoved, &ListPanel::OnSliderMoved},
       {msg::kColumnResized, &ListPanel::OnColumnResized, key::kColumn, key::kDelta},
       {msg::kSetSortColumn, &ListPanel::OnSetSortColumn, key::kColumn},
       {msg::kResizeColumnToContents, &ListPanel::ResizeColumnToContents, key::kColumn},
       {msg::kOpenColumnChoiceMenu, &ListPanel::OpenColumnChoiceMenu},
       {msg::kToggleColumnVisible, &ListPanel::ToggleColumnVisible, key::kCol}});
  return map;
}

void ListPanel::ResetVerticalScrollBar() {
  delete scrollBar_;
  scrollBar_ = new ScrollBar(this, "VertScrollBar", /*vertical=*/true);
  scrollBar_->SetVisible(false);
  scrollBar_->SetEnabled(false);
  scrollBar_->SetButtonPressedScrollValue(1);
  scrollBar_->AddActionSignalTarget(this);
  InvalidateLayout();
}

int ListPanel::AddItem(const KeyValues& data, int userData, bool scrollToItem, bool sortLater) {
  const int itemId = rows_.AddToTail({{CompactKeyValues(data), userData}});
  // The new row goes to the end and stays there until the next sort, which sortLater asks for.
  shownRows_.push_back(itemId);
  needsSort_ = needsSort_ || sortLater;
  ApplyItemChanges(itemId);
  if (scrollToItem) ScrollToRow(GetItemCount() - 1);
  return itemId;
}

void ListPanel::ApplyItemChanges(int itemId) {
  if (!IsValidItemID(itemId)) return;
  // The ranks are cached, so after a change to the data that GetItem hands out, this must be
  // called before a sort can take account of it. It drops the ranks of every column but does not
  // sort by itself.
  ForgetRanks();
  if (!IsLayoutInvalid()) InvalidateLayout();
}

void ListPanel::RemoveItem(int itemId) {
  if (!IsValidItemID(itemId)) return;
  Deselect(itemId);
  // The cached ranks can stay: they are indexed by item id, the sort reads them just for shown
  // rows, and AddItem drops them before a reused id could meet an old rank.
  std::erase(shownRows_, itemId);
  rows_.Remove(itemId);
  InvalidateLayout();
}

void ListPanel::RemoveAll() {
  selection_.clear();
  shownRows_.clear();
  rows_.RemoveAll();
  InvalidateLayout();
}

void ListPanel::SetItemVisible(int itemId, bool visible) {
  if (!IsValidItemID(itemId) || rows_[itemId].shown == visible) return;
  rows_[itemId].shown = visible;
  // A row shown again is put at the end, and the pending sort moves it to its place. The item
  // keeps its id and data while hidden.
  needsSort_ = true;
  if (visible) {
    shownRows_.push_back(itemId);
  } else {
    Deselect(itemId);
    std::erase(shownRows_, itemId);
  }
  InvalidateLayout();
}

KeyValues* ListPanel::GetItem(int itemId) const {
  return IsValidItemID(itemId) ? &rows_[itemId].item.data.GetTree() : nullptr;
}

const ListPanelItem* ListPanel::GetItemData(int itemId) const {
  return IsValidItemID(itemId) ? &rows_[itemId].item : nullptr;
}

int ListPanel::GetItemUserData(int itemId) const {
  return IsValidItemID(itemId) ? rows_[itemId].item.userData : 0;
}

void ListPanel::SetUserData(int itemId, int userData) {
  if (IsValidItemID(itemId)) rows_[itemId].item.userData = userData;
}

int ListPanel::GetItemCurrentRow(int itemId) const {
  const auto found = std::ranges::find(shownRows_, itemId);
  return found == shownRows_.end() ? kNoRow : static_cast<int>(found - shownRows_.begin());
}

int ListPanel::GetItemIDFromRow(int row) const {
  return row >= 0 && row < GetItemCount() ? shownRows_[row] : kNoItem;
}

int ListPanel::GetItem(std::string_view dataName) const {
  // The walk covers hidden items too and gives the first match. The end of the list is kNoItem,
  // which is also the answer when nothing matches.
  int itemId = rows_.Head();
  while (itemId != kNoItem && !text::EqualsNoCase(rows_[itemId].item.data.GetName(), dataName)) {
    itemId = rows_.Next(itemId);
  }
  return itemId;
}

int ListPanel::GetItemIDFromUserData(int userData) const {
  int itemId = rows_.Head();
  while (itemId != kNoItem && GetItemUserData(itemId) != userData) {
    itemId = rows_.Next(itemId);
  }
  return itemId;
}

void ListPanel::SetSortFunc(int column, ListPanelSortFunc sortFunc) {
  if (!IsColumn(column)) return;
  ListPanelColumn& record = columns_[column];
  if (sortFunc && (record.flags & kColumnImage)) {
    record.header->SetMouseClickEnabled(MouseCode::kLeft, true);
  }
  record.sortFunc = std::move(sortFunc);
  // The old ranks came from the former function. The rows keep their order until the next sort.
  record.ranks.clear();
}

void ListPanel::OnSetSortColumn(int column) {
  if (!IsColumn(column)) return;
  // Choosing the current column again turns the direction round. Another column keeps the
  // direction and makes the former one the tie breaker: after column 0, a click on column 2 sorts
  // by 2 and, among equals, by 0.
  if (column == sortColumn_) {
    sortsAscending_ = !sortsAscending_;
  } else {
    secondarySortColumn_ = sortColumn_;
  }
  SetSortColumn(column);
  SortList();
}

void ListPanel::SortList() {
  // Cleared first, because the layout asked for below would otherwise sort again, and so on
  // without end.
  needsSort_ = false;
  if (GetItemCount() < 2) return;
  // Taken before the rows move, so that the anchor item can be kept at the same height on the
  // page.
  const int anchorRow = selection_.empty() ? kNoRow : GetItemCurrentRow(anchorItem_);
  const int anchorOffset = anchorRow - GetStartItem();

  AssignRanks(sortColumn_, &Row::primaryRank);
  AssignRanks(secondarySortColumn_, &Row::secondaryRank);
  // The list holds the rows in the order they were added, which breaks the last ties.
  std::vector<int> order;
  order.reserve(shownRows_.size());
  for (int itemId = rows_.Head(); itemId != kNoItem; itemId = rows_.Next(itemId)) {
    if (rows_[itemId].shown) order.push_back(itemId);
  }
  // The lesser key goes first. SortByRank keeps the order of equal ranks, so sorting by the
  // primary rank afterwards leaves ties in the order of the secondary one.
  if (IsColumn(secondarySortColumn_)) SortByRank(order, &Row::secondaryRank);
  SortByRank(order, &Row::primaryRank);
  // This reverses ties as well: rows A, B and C, added in that order with ranks 1, 2 and 2, come
  // out as A, B, C descending and as C, B, A ascending.
  if (sortsAscending_) std::ranges::reverse(order);  // Ranks count from the greatest value.
  shownRows_ = std::move(order);

  // An anchor that was out of sight does not scroll the list. One in row 7 with the page starting
  // at 5 has an offset of 2; if it lands in row 20, the page scrolls to row 18.
  if (anchorOffset >= 0 && anchorOffset <= GetWholeRowsPerPage()) {
    ScrollToRow(GetItemCurrentRow(anchorItem_) - anchorOffset);
  }
  InvalidateLayout();
  Repaint();
}

void ListPanel::AssignRanks(int column, int Row::*rank) {
  if (!IsColumn(column)) return;
  ListPanelColumn& record = columns_[column];
  // Empty ranks mean not computed yet. Hidden items are ranked as well, so showing one later needs
  // no new ranks.
  if (record.ranks.empty()) {
    // Indexed by item id, with null for an id that is not in use, as the ranking functions expect.
    std::vector<const ListPanelItem*> items(rows_.HandedOut());
    for (int itemId = 0; itemId < rows_.HandedOut(); ++itemId) {
      items[itemId] = GetItemData(itemId);
    }
    const std::string_view key = record.header->GetName();
    // A sort function goes before the column's kind, so it also decides for an image column.
    record.ranks = record.sortFunc               ? RankBySortFunc(items, record.sortFunc)
                   : record.flags & kColumnImage ? RankByPointer(items, key)
                                                 : RankByValue(items, key);
  }
  for (const int itemId : shownRows_) {
    rows_[itemId].*rank = record.ranks[itemId];
  }
}

// Ranks are small numbers, so counting them orders the rows in linear time.
void ListPanel::SortByRank(std::vector<int>& itemIds, int Row::*rank) const {
  int greatest = 0;
  for (const int itemId : itemIds) {
    greatest = std::max(greatest, rows_[itemId].*rank);
  }
  // starts[r] becomes the first place for rank r. Items 5, 6 and 7 with ranks 2, 1 and 2 give 0,
  // 0, 1, 3 after the sums, and the result is 6, 5, 7. The two extra entries make room for rank 0
  // and for the count stored at rank + 1.
  std::vector<int> starts(greatest + 2);
  for (const int itemId : itemIds) {
    ++starts[rows_[itemId].*rank + 1];
  }
  std::partial_sum(starts.begin(), starts.end(), starts.begin());
  std::vector<int> sorted(itemIds.size());
  for (const int itemId : itemIds) {
    // Taking the items in their given order and moving the place on by one keeps equal ranks in
    // order. SortList relies on this.
    sorted[starts[rows_[itemId].*rank]++] = itemId;
  }
  itemIds = std::move(sorted);
}

void ListPanel::ForgetRanks() {
  for (ListPanelColumn& column : columns_) {
    column.ranks.clear();
  }
}

std::u16string ListPanel::GetCellText(int itemId, int column) const {
  if (!IsValidItemID(itemId) || !IsColumn(column)) return {};
  const std::string_view key = columns_[column].header->GetName();
  return key.empty() ? std::u16string() : rows_[itemId].item.data.PeekWString(key);
}

IImage* ListPanel::GetCellImage(int itemId, int column) const {
  if (!IsValidItemID(itemId) || !IsColumn(column)) return nullptr;
  const std::string_view key = columns_[column].header->GetName();
  return key.empty() ? nullptr : FindListImage(images_.get(), rows_[itemId].item.data.GetInt(key));
}

float ListPanel::GetRowsPerPage() const {
  // The fraction counts a row that is partly in sight: 210 tall with a header of 20 and rows of 15
  // gives about 12.7, or 12 whole rows.
  return static_cast<float>(GetTall() - headerHeight_) / static_cast<float>(rowHeight_);
}

int ListPanel::GetWholeRowsPerPage() const {
  // A panel lower than its header would give a negative count.
  return std::max(0, static_cast<int>(GetRowsPerPage()));
}

int ListPanel::GetStartItem() const {
  // The bar's value may lag behind when rows go away. A value of 30 with 20 rows left and 12 on a
  // page gives 8.
  return std::clamp(scrollBar_->GetValue(), 0, std::max(0, GetItemCount() - GetWholeRowsPerPage()));
}

std::optional<Rect> ListPanel::GetCellBounds(int row, int column) const {
  const int rowOnPage = row - GetStartItem();
  if (!IsColumn(column) || row >= GetItemCount()) return std::nullopt;
  // Compared with the fraction, so a row cut off at the bottom still has bounds.
  if (rowOnPage < 0 || static_cast<float>(rowOnPage) >= GetRowsPerPage()) return std::nullopt;
  int x = 0;
  for (int before = 0; before < column; ++before) {
    if (!columns_[before].hidden) x += columns_[before].header->GetWide();
  }
  return Rect{x, GetTableTop() + rowOnPage * rowHeight_, columns_[column].header->GetWide(),
              rowHeight_};
}

std::optional<ListPanel::Cell> ListPanel::GetCellAtPos(Point screenPoint) const {
  const Point point = ScreenToLocal(screenPoint) - Point{0, GetTableTop()};
  // Division rounds towards zero, so a point just above the table would also give the first row;
  // the test of point.y below turns it away.
  const int row = GetStartItem() + point.y / rowHeight_;
  if (point.x < 0 || point.y < 0 || row >= GetItemCount()) return std::nullopt;
  int right = 0;
  for (int column = 0; column < GetColumnCount(); ++column) {
    if (!columns_[column].hidden) right += columns_[column].header->GetWide();
    // A hidden column leaves the right edge where it was, so no point can fall into it.
    if (point.x < right) return Cell{row, column};
  }
  return std::nullopt;
}

void ListPanel::ScrollToRow(int row) {
  // The range is fitted first, as it may date from before the latest rows were added.
  FitScrollRange(*scrollBar_, GetItemCount(), GetWholeRowsPerPage());
  scrollBar_->SetValue(row);
}

void ListPanel::OnSliderMoved() {
  InvalidateLayout();
  Repaint();
}

void ListPanel::SetFont(FontHandle font) {
  // Without a font the old row height stays. The height is a divisor in the page and hit
  // calculations, so it must not become 0.
  if (!font) return;
  renderer_.SetFont(font);
  rowHeight_ = GetSurface()->GetFontTall(font) + kRowPadding;
  InvalidateLayout();
}

void ListPanel::SetImageList(std::shared_ptr<ImageList> images) {
  images_ = std::move(images);
}

void ListPanel::SetEmptyListText(std::string_view textOrToken) {
  emptyListText_.SetText(textOrToken);
  Repaint();
}

void ListPanel::SetEmptyListText(std::u16string_view text) {
  emptyListText_.SetText(text);
  Repaint();
}

void ListPanel::ApplySchemeSettings(IScheme& scheme) {
  Panel::ApplySchemeSettings(scheme);
  SetBgColor(GetListBgColor(scheme));
  SetBorder(scheme.GetBorder("ButtonDepressedBorder"));
  selectionColor_ = GetSchemeColor("Menu/ArmedBgColor", scheme);
  unfocusedSelectionColor_ = GetSchemeColor("SelectionBG2", scheme);
  textColor_ = GetSchemeColor("WindowFgColor", scheme);
  selectedTextColor_ = GetSchemeColorWithDefault("ListSelectionFgColor", textColor_, scheme);
  const FontHandle font = scheme.GetFont("Default", IsProportional());
  SetFont(font);
  emptyListText_.SetFont(font);
  emptyListText_.SetColor(GetSchemeColor("LabelDimText", scheme));
}

void ListPanel::PerformLayout() {
  // Sorting can scroll the list to keep its anchor, so it comes before the bar and the headers are
  // laid out.
  if (needsSort_) SortList();
  FitScrollRange(*scrollBar_, GetItemCount(), GetWholeRowsPerPage());
  scrollBar_->SetVisible(true);
  scrollBar_->SetBounds(GetWide() - kScrollBarSpace, 0, kScrollBarWidth,
                        GetTall() - kBorderAllowance);
  LayoutHeaders();
  // The column the user resized counts for a single layout.
  userResizedColumn_ = kNoColumn;
  Repaint();
}

CellRenderer& ListPanel::GetCellRenderer(int itemId, int column) {
  // A selected item is highlighted across its whole row, or in one column when the list selects
  // cells.
  const bool selected = IsValidItemID(itemId) && rows_[itemId].selected &&
                        (!selectsCells_ || column == selectedColumn_);
  if (selected) {
    renderer_.SetBackground(IsFocusAround(*this) ? selectionColor_ : unfocusedSelectionColor_);
  } else {
    renderer_.SetBackground(std::nullopt);
  }
  if (IsColumn(column) && (columns_[column].flags & kColumnImage)) {
    renderer_.SetImage(GetCellImage(itemId, column));
  } else {
    renderer_.SetText(GetCellText(itemId, column), selected ? selectedTextColor_ : textColor_);
  }
  // All cells share this renderer, so the result holds until the next call and has to be painted
  // before it.
  return renderer_;
}

void ListPanel::Paint() {
  // A paint may come before the layout that would have sorted the rows.
  if (needsSort_) SortList();
  // With a height of 200 and rows of 16, the last top allowed is 187. That row would end at 203,
  // with 3 pixels cut off.
  const int lowestTop = GetPaintSize().tall - rowHeight_ + kMaxCutOff;
  int y = GetTableTop();
  for (int row = GetStartItem(); row < GetItemCount() && y <= lowestTop; ++row, y += rowHeight_) {
    int x = kCellIndent;
    for (int column = 0; column < GetColumnCount(); ++column) {
      if (columns_[column].hidden) continue;
      const int width = columns_[column].header->GetWide();
      GetCellRenderer(shownRows_[row], column).Paint({x, y, width, rowHeight_ - kRowGap});
      x += width;
    }
  }
  // This looks at the shown rows, so a list whose items are all hidden displays the text too.
  if (shownRows_.empty()) {
    emptyListText_.SetPos(kEmptyTextOffset.x, GetTableTop() + kEmptyTextOffset.y);
    emptyListText_.SetSize(GetWide() - kEmptyTextOffset.x, rowHeight_);
    emptyListText_.Paint();
  }
}

}  // namespace skarl2
