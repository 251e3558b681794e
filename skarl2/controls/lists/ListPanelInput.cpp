// The selection of a ListPanel, and how mouse and keys change it.

#include <algorithm>

#include "skarl2/controls/core/Messages.h"
#include "skarl2/controls/lists/ListPanel.h"

namespace skarl2 {
namespace {

constexpr int kWheelRows = 3;

}  // namespace

int ListPanel::GetSelectedItem(int selectionIndex) const {
  const bool exists = selectionIndex >= 0 && selectionIndex < GetSelectedItemsCount();
  return exists ? selection_[selectionIndex] : kNoItem;
}

void ListPanel::ClearSelectedItems() {
  for (const int itemId : selection_) {
    rows_[itemId].selected = false;
  }
  selection_.clear();
}

void ListPanel::AddSelectedItem(int itemId) {
  if (!IsValidItemID(itemId)) return;
  selection_.push_back(itemId);
  rows_[itemId].selected = true;
  PostActionSignal(MakeKeyValues(msg::kItemSelected));
  Repaint();
}

void ListPanel::SetSingleSelectedItem(int itemId) {
  ClearSelectedItems();
  AddSelectedItem(itemId);
}

void ListPanel::SetSelectedCell(int itemId, int column) {
  if (!IsValidItemID(itemId) || !IsColumn(column)) return;
  selectedColumn_ = column;
  SetSingleSelectedItem(itemId);
  PostActionSignal(MakeKeyValues(msg::kItemSelected));
}

void ListPanel::Deselect(int itemId) {
  if (rows_[itemId].selected) std::erase(selection_, itemId);
  rows_[itemId].selected = false;
}

void ListPanel::OnMousePressed(MouseCode code) {
  if (code != MouseCode::kLeft && code != MouseCode::kRight) return;
  if (anchorItem_ == kNoItem && GetItemCount() > 0) anchorItem_ = 0;
  if (const std::optional<Cell> cell = GetCellAtPos(GetInput()->GetCursorPos())) {
    const int itemId = shownRows_[cell->row];
    const bool keepsSelection = code == MouseCode::kRight && rows_[itemId].selected;
    if (!keepsSelection && selectsCells_) SelectCellByMouse(itemId, cell->column);
    if (!keepsSelection && !selectsCells_) SelectRowsByMouse(cell->row);
    Repaint();
  }
  RequestFocus();
  if (code == MouseCode::kRight) {
    PostActionSignal(MakeKeyValues(msg::kOpenContextMenu, key::kItemID, GetSelectedItem(0)));
  }
}

void ListPanel::SelectCellByMouse(int itemId, int column) {
  const bool shift = GetInput()->IsShiftDown();
  const bool control = !shift && GetInput()->IsControlDown();
  const bool wasSelected = rows_[itemId].selected;
  if (!wasSelected || !shift) anchorItem_ = itemId;
  if (!wasSelected || (!shift && !control)) {
    SetSingleSelectedItem(itemId);
  } else if (control && column == selectedColumn_) {
    ClearSelectedItems();
  }
  if (GetSelectedItemsCount() == 1) SetSelectedCell(itemId, column);
}

void ListPanel::SelectRowsByMouse(int row) {
  const bool control = GetInput()->IsControlDown();
  if (!control) ClearSelectedItems();
  if (GetInput()->IsShiftDown()) {
    const int anchorRow = GetItemCurrentRow(anchorItem_);
    return SelectRange(anchorRow == kNoRow ? row : anchorRow, row);
  }
  anchorItem_ = shownRows_[row];
  if (rows_[anchorItem_].selected) {
    Deselect(anchorItem_);
  } else {
    AddSelectedItem(anchorItem_);
  }
}

void ListPanel::SelectRange(int fromRow, int toRow) {
  for (int row = std::min(fromRow, toRow); row <= std::max(fromRow, toRow); ++row) {
    if (!rows_[shownRows_[row]].selected) AddSelectedItem(shownRows_[row]);
  }
}

void ListPanel::OnMouseDoublePressed(MouseCode code) {
  if (code != MouseCode::kLeft) return;
  OnMousePressed(code);
  if (!selection_.empty()) OnKeyCodeTyped(KeyCode::kEnter);
}

void ListPanel::OnMouseWheeled(int delta) {
  ScrollToRow(GetStartItem() - kWheelRows * delta);
}

void ListPanel::OnKeyCodeTyped(KeyCode code) {
  if (shownRows_.empty()) return;
  const std::optional<int> wanted = GetRowAfterKey(code);
  if (!wanted) return Panel::OnKeyCodeTyped(code);
  const int row = std::clamp(*wanted, 0, GetItemCount() - 1);
  anchorItem_ = shownRows_[row];
  SetSingleSelectedItem(anchorItem_);
  if (row < GetStartItem()) {
    ScrollToRow(row);
  } else if (row >= GetStartItem() + GetWholeRowsPerPage()) {
    ScrollToRow(row - GetWholeRowsPerPage() + 1);
  }
  InvalidateLayout();
}

// Left and Right move the selected column. Nothing for a key that the list does not handle.
std::optional<int> ListPanel::GetRowAfterKey(KeyCode code) {
  const int row = IsValidItemID(anchorItem_) ? GetItemCurrentRow(anchorItem_) : 0;
  const int top = GetStartItem();
  const int pageStep = GetWholeRowsPerPage() - 1;
  switch (code) {
    case KeyCode::kHome:
      return 0;
    case KeyCode::kEnd:
      return GetItemCount() - 1;
    case KeyCode::kPageUp:
      return row > top ? top : row - pageStep;
    case KeyCode::kPageDown:
      return row < top + pageStep ? top + pageStep : row + pageStep;
    case KeyCode::kUp:
      return row - 1;
    case KeyCode::kDown:
      return row + 1;
    case KeyCode::kLeft:
    case KeyCode::kRight: {
      if (!selectsCells_ || GetSelectedItemsCount() != 1 || selectedColumn_ < 0)
        return std::nullopt;
      const int column = selectedColumn_ + (code == KeyCode::kLeft ? -1 : 1);
      selectedColumn_ = std::max(0, std::min(column, GetColumnCount() - 1));
      return row;
    }
    default:
      return std::nullopt;
  }
}

}  // namespace skarl2
