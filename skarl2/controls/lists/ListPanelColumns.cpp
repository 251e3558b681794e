// The columns of a ListPanel: their headers, their widths, and the user's ways to change them.

#include <algorithm>
#include <utility>

#include "Interfaces/Text.h"
#include "skarl2/controls/core/Messages.h"
#include "skarl2/controls/core/Tooltip.h"
#include "skarl2/controls/lists/ColumnButton.h"
#include "skarl2/controls/lists/Dragger.h"
#include "skarl2/controls/lists/ListPanel.h"
#include "skarl2/controls/lists/ListSupport.h"
#include "skarl2/controls/menus/Menu.h"
#include "skarl2/controls/scrolling/ScrollBar.h"

namespace skarl2 {
namespace {

constexpr int kMaxColumns = 255;
constexpr int kDefaultMinWidth = 20;
constexpr int kDefaultMaxWidth = 10000;
constexpr int kHeaderButtonHeight = 18;
constexpr int kFirstHeaderX = -1;  // Its left edge hides under the list's border.
constexpr int kGripWidth = 8;
// With this much more than its text, a cell shows the text whole.
constexpr int kContentPadding = 6;

std::string HiddenKey(int column) {
  return std::to_string(column) + "_hidden";
}

}  // namespace

void ListPanel::AddColumnHeader(int column, std::string_view name, std::string_view textOrToken,
                                int width, int flags) {
  const bool fixed = (flags & kColumnFixedSize) && !(flags & kColumnResizeWithWindow);
  AddColumnHeader(column, name, textOrToken, width, fixed ? width : kDefaultMinWidth,
                  fixed ? width : kDefaultMaxWidth, flags);
}

void ListPanel::AddColumnHeader(int column, std::string_view name, std::string_view textOrToken,
                                int width, int minWidth, int maxWidth, int flags) {
  if (column < 0 || column > GetColumnCount() || GetColumnCount() == kMaxColumns) return;
  auto* header = new ColumnButton(this, name, textOrToken);
  header->SetSize(width, kHeaderButtonHeight);
  auto* dragger = new Dragger(this);
  dragger->SetMovable(minWidth != maxWidth && !(flags & kColumnFixedSize));
  columns_.insert(columns_.begin() + column, {header, dragger, minWidth, maxWidth, flags});
  ResetColumnHeaderCommands();
  scrollBar_->MoveToFront();
  SetColumnVisible(column, !(flags & kColumnHidden));
  InvalidateLayout();
}

void ListPanel::RemoveColumn(int column) {
  if (!IsColumn(column)) return;
  columns_[column].header->MarkForDeletion();
  columns_[column].dragger->MarkForDeletion();
  columns_.erase(columns_.begin() + column);
  ResetColumnHeaderCommands();
  InvalidateLayout();
}

void ListPanel::ResetColumnHeaderCommands() {
  for (int column = 0; column < GetColumnCount(); ++column) {
    SetColumnSortable(column, true);
    columns_[column].dragger->SetColumn(column);
  }
}

int ListPanel::FindColumn(std::string_view name) const {
  for (int column = 0; column < GetColumnCount(); ++column) {
    if (text::EqualsNoCase(columns_[column].header->GetName(), name)) return column;
  }
  return kNoColumn;
}

void ListPanel::SetColumnHeaderText(int column, std::string_view textOrToken) {
  if (IsColumn(column)) columns_[column].header->SetText(textOrToken);
}

void ListPanel::SetColumnHeaderText(int column, std::u16string_view text) {
  if (IsColumn(column)) columns_[column].header->SetText(text);
}

void ListPanel::SetColumnHeaderImage(int column, int imageIndex) {
  if (!IsColumn(column) || !images_) return;
  columns_[column].header->SetHeaderImage({images_, FindListImage(images_.get(), imageIndex)});
}

void ListPanel::SetColumnHeaderTooltip(int column, std::string_view text) {
  if (!IsColumn(column)) return;
  Tooltip& tooltip = columns_[column].header->GetTooltip();
  tooltip.SetText(text);
  tooltip.SetTooltipFormatToSingleLine();
  tooltip.SetTooltipDelay(0);
}

void ListPanel::SetColumnSortable(int column, bool sortable) {
  if (!IsColumn(column)) return;
  columns_[column].header->SetCommand(sortable
                                          ? MakeKeyValues(msg::kSetSortColumn, key::kColumn, column)
                                          : MakeKeyValues(msg::kCommand, key::kCommand, ""));
}

void ListPanel::SetColumnVisible(int column, bool visible) {
  if (!IsColumn(column)) return;
  ListPanelColumn& record = columns_[column];
  if ((record.flags & kColumnUnhidable) || record.hidden != visible) return;
  record.hidden = !visible;
  record.header->SetVisible(visible);
  record.dragger->SetVisible(visible);
  InvalidateLayout();
}

void ListPanel::ToggleColumnVisible(int column) {
  if (IsColumn(column)) SetColumnVisible(column, columns_[column].hidden);
}

void ListPanel::OpenColumnChoiceMenu() {
  if (!userMayModifyColumns_) return;
  if (columnMenu_) columnMenu_->MarkForDeletion();
  auto* menu = new Menu(this, "ContextMenu");
  columnMenu_ = menu;
  for (int column = 0; column < GetColumnCount(); ++column) {
    const ListPanelColumn& record = columns_[column];
    const int item = menu->AddCheckableMenuItem(
        record.header->GetName(), record.header->GetWideText(),
        MakeKeyValues(msg::kToggleColumnVisible, key::kCol, column), this);
    menu->SetItemChecked(item, !record.hidden);
    menu->SetItemEnabled(item, !(record.flags & kColumnUnhidable));
  }
  const Point cursor = GetInput()->GetCursorPos();
  menu->SetPos(cursor.x, cursor.y);
  menu->SetVisible(true);
}

void ListPanel::GetUserConfigSettings(KeyValues& config) {
  for (int column = 0; column < GetColumnCount(); ++column) {
    config.SetInt(HiddenKey(column), columns_[column].hidden);
  }
}

void ListPanel::ApplyUserConfigSettings(KeyValues& config) {
  for (int column = 0; column < GetColumnCount(); ++column) {
    const int hidden = config.GetInt(HiddenKey(column), -1);
    if (hidden == 0 || hidden == 1) SetColumnVisible(column, hidden == 0);
  }
}

int ListPanel::GetLastShownColumn() const {
  int column = GetColumnCount() - 1;
  while (column >= 0 && columns_[column].hidden) {
    --column;
  }
  return column;
}

void ListPanel::LayoutHeaders() {
  const int available = GetWide() - kScrollBarSpace;
  const int growth = available - std::exchange(previousAvailableWidth_, available);
  const int last = GetLastShownColumn();
  if (last == kNoColumn) return;

  int sharers = 0;
  int totalWidth = 0;
  int totalMinWidth = 0;
  for (const ListPanelColumn& column : columns_) {
    if (column.hidden) continue;
    if (column.flags & kColumnResizeWithWindow) ++sharers;
    totalWidth += column.header->GetWide();
    totalMinWidth += column.minWidth;
  }
  if (userResizedColumn_ != kNoColumn) sharers = 1;

  if (sharers == 0 && totalMinWidth > available) {
    SqueezeColumns(available, (available - totalMinWidth) / GetColumnCount());
  } else {
    const bool wasPlaced = columns_[last].header->GetPos().x != 0;
    int share = sharers == 0 ? 0 : (wasPlaced ? growth : available - totalWidth) / sharers;
    for (int pass = 0; pass <= last + 1; ++pass) {
      if (FitColumns(available, std::exchange(share, 0)) || !ShrinkColumns(available)) break;
    }
  }
  PlaceHeaders();
}

// Widens the sharing columns and gives the last one the rest. False on reaching a column that has
// no room left.
bool ListPanel::FitColumns(int available, int share) {
  const int last = GetLastShownColumn();
  int x = kFirstHeaderX;
  for (int i = 0; i <= last; ++i) {
    const ListPanelColumn& column = columns_[i];
    if (column.hidden) continue;
    if (x + column.minWidth >= available) return false;
    const bool shares = userResizedColumn_ == kNoColumn ? column.flags & kColumnResizeWithWindow
                                                        : i == userResizedColumn_;
    const int wanted = i == last ? available - x : column.header->GetWide() + (shares ? share : 0);
    const int width =
        wanted < column.minWidth ? column.minWidth : std::min(wanted, column.maxWidth);
    column.header->SetWide(width);
    x += width;
  }
  return true;
}

// Takes the same share from every column's minimum, so that laying out again changes nothing.
void ListPanel::SqueezeColumns(int available, int share) {
  const int last = GetLastShownColumn();
  int x = kFirstHeaderX;
  for (int i = 0; i <= last; ++i) {
    const ListPanelColumn& column = columns_[i];
    if (column.hidden) continue;
    const int wanted = i == last ? available - x : column.minWidth + share;
    column.header->SetWide(std::max(0, std::min(wanted, column.maxWidth)));
    x += column.header->GetWide();
  }
}

// Narrows the columns from the right until they fit. False when their minimums alone do not.
bool ListPanel::ShrinkColumns(int available) {
  int total = 0;
  for (const ListPanelColumn& column : columns_) {
    if (!column.hidden) total += column.header->GetWide();
  }
  for (auto column = columns_.rbegin(); column != columns_.rend(); ++column) {
    if (column->hidden) continue;
    total -= column->header->GetWide();
    const bool fits = total + column->minWidth <= available;
    column->header->SetWide(fits ? available - total : column->minWidth);
    if (fits) return true;
    total += column->minWidth;
  }
  return false;
}

void ListPanel::PlaceHeaders() {
  const int last = GetLastShownColumn();
  int x = kFirstHeaderX;
  for (int i = 0; i <= last; ++i) {
    const ListPanelColumn& column = columns_[i];
    if (column.hidden) continue;
    column.header->SetPos(x, 0);
    x += column.header->GetWide();
    column.dragger->SetVisible(i != last);
    column.dragger->MoveToFront();
    column.dragger->SetBounds(x - kGripWidth / 2, 0, kGripWidth, kHeaderButtonHeight);
  }
}

void ListPanel::OnColumnResized(int column, int delta) {
  if (!IsColumn(column)) return;
  userResizedColumn_ = column;
  const ListPanelColumn& record = columns_[column];
  int limit = GetWide() - kScrollBarSpace - record.header->GetPos().x;
  for (int later = column + 1; later < GetColumnCount(); ++later) {
    limit -= columns_[later].minWidth;
  }
  const int wanted = std::max(record.header->GetWide() + delta, record.minWidth);
  record.header->SetWide(std::min({wanted, record.maxWidth, limit}));
  InvalidateLayout();
  Repaint();
}

void ListPanel::ResizeColumnToContents(int column) {
  if (!IsColumn(column) || (columns_[column].flags & kColumnImage)) return;
  ColumnButton& header = *columns_[column].header;
  int width = header.GetContentSize().wide;
  for (const int itemId : shownRows_) {
    width = std::max(width, GetCellRenderer(itemId, column).GetContentWidth() + kContentPadding);
  }
  OnColumnResized(column, width - header.GetWide());
}

}  // namespace skarl2
