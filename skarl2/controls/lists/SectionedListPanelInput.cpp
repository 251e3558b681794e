// The selection and edit mode of a SectionedListPanel, and how it answers mouse and keys.

#include "skarl2/controls/core/Messages.h"
#include "skarl2/controls/lists/ItemButton.h"
#include "skarl2/controls/lists/SectionedListPanel.h"
#include "skarl2/controls/scrolling/ScrollBar.h"

namespace skarl2 {
namespace {

constexpr int kWheelStep = 60;
constexpr int kNoRow = CItemButton::kNoRow;
constexpr int kUp = -1;
constexpr int kDown = 1;

}  // namespace

int SectionedListPanel::GetSelectedItem() const {
  return selected_ ? selected_->GetItemId() : kNoItem;
}

void SectionedListPanel::SetSelectedItem(int itemId) {
  if (CItemButton* button = FindItem(itemId)) SelectItemButton(button);
}

void SectionedListPanel::SelectItemButton(CItemButton* button) {
  if (button == selected_) return;
  if (selected_) selected_->SetSelected(false);
  selected_ = button;
  if (selected_) {
    lastFocused_ = selected_;
    Present(*selected_);
    selected_->RequestFocus();
    selected_->SetSelected(true);
  }
  InvalidateLayout();
  Repaint();
  PostActionSignal(MakeKeyValues(msg::kItemSelected, key::kItemID, GetSelectedItem()));
}

void SectionedListPanel::EnterEditMode(int itemId, int column, Panel& editPanel) {
  editPanel_ = &editPanel;
  editItem_ = itemId;
  editColumn_ = column;
  editPanel.SetParent(this);
  editPanel.SetVisible(true);
  editPanel.RequestFocus();
  editPanel.MoveToFront();
  InvalidateLayout();
}

void SectionedListPanel::LeaveEditMode() {
  if (!editPanel_) return;
  InvalidateItem(editItem_);
  editPanel_->SetVisible(false);
  editPanel_->SetParent(nullptr);
  editPanel_ = nullptr;
}

void SectionedListPanel::OnSetFocus() {
  if (selected_) {
    selected_->RequestFocus();
  } else {
    Panel::OnSetFocus();
  }
}

void SectionedListPanel::OnMousePressed(MouseCode) {
  SelectItemButton(nullptr);
}

void SectionedListPanel::OnMouseWheeled(int delta) {
  if (IsInEditMode()) {
    SendToParent(MakeKeyValues(msg::kMouseWheeled, key::kDelta, delta));
  } else {
    scrollBar_->SetValue(scrollBar_->GetValue() - kWheelStep * delta);
  }
}

void SectionedListPanel::OnKeyCodeTyped(KeyCode code) {
  if (IsInEditMode()) return SendToParent(MakeKeyValues(msg::kKeyCodeTyped, key::kCode, code));
  if (needsRebuild_) ReSortList();
  switch (code) {
    case KeyCode::kDown:
      return MoveSelection(kDown);
    case KeyCode::kUp:
      return MoveSelection(kUp);
    case KeyCode::kPageDown:
      return MoveSelectionByPage(kDown);
    case KeyCode::kPageUp:
      return MoveSelectionByPage(kUp);
    case KeyCode::kLeft:
    case KeyCode::kRight:
      return;
    default:
      return Panel::OnKeyCodeTyped(code);
  }
}

int SectionedListPanel::GetSelectedRow() const {
  return selected_ ? selected_->GetRow() : kNoRow;
}

void SectionedListPanel::MoveSelection(int direction) {
  const int row = GetSelectedRow();
  const bool entersFromBelow = row == kNoRow && direction == kUp;
  const int itemId = GetItemIDFromRow((entersFromBelow ? GetItemCount() : row) + direction);
  SetSelectedItem(itemId);
  ScrollToItem(itemId);
}

void SectionedListPanel::MoveSelectionByPage(int direction) {
  int row = GetSelectedRow();
  if (row == kNoRow) return MoveSelection(direction);
  int rowsLeft = GetTall() / GetSectionHeaderHeight();
  while (rowsLeft > 0 && GetItemIDFromRow(row + direction) != kNoItem) {
    const int sectionLeft = sortedItems_[row]->GetSectionId();
    row += direction;
    const bool passesHeader = sortedItems_[row]->GetSectionId() != sectionLeft;
    rowsLeft -= passesHeader ? 2 : 1;
  }
  SelectItemButton(sortedItems_[row]);
  if (direction == kUp && rowsLeft > 0) {
    scrollBar_->SetValue(0);
  } else {
    ScrollToItem(GetSelectedItem());
  }
}

}  // namespace skarl2
