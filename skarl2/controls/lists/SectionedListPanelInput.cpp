// The selection and edit mode of a SectionedListPanel, and how it answers mouse and keys.

#include "skarl2/controls/core/Messages.h"
#include "skarl2/controls/lists/ItemButton.h"
#include "skarl2/controls/lists/SectionedListPanel.h"
#include "skarl2/controls/scrolling/ScrollBar.h"

namespace skarl2 {
namespace {

constexpr int kWheelStep = 60;
constexpr int kUp = -1;
constexpr int kDown = 1;

}  // namespace

int SectionedListPanel::GetSelectedItem() const {
  return selected_;
}

void SectionedListPanel::SetSelectedItem(int itemId) {
  if (IsItemIDValid(itemId)) SelectItem(itemId);
}

void SectionedListPanel::SelectItem(int itemId) {
  if (itemId == selected_) return;
  if (CItemButton* old = selected_ == kNoItem ? nullptr : items_[selected_].button) {
    old->SetSelected(false);
  }
  selected_ = itemId;
  if (selected_ != kNoItem) {
    CItemButton& button = BindButton(selected_);
    button.SetVisible(true);
    button.RequestFocus();
    button.SetSelected(true);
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
  if (selected_ != kNoItem) {
    BindButton(selected_).RequestFocus();
  } else {
    Panel::OnSetFocus();
  }
}

void SectionedListPanel::OnMousePressed(MouseCode) {
  SelectItem(kNoItem);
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
  return selected_ == kNoItem ? kNoRow : items_[selected_].row;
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
    const int sectionLeft = GetItemSection(sortedItems_[row]);
    row += direction;
    const bool passesHeader = GetItemSection(sortedItems_[row]) != sectionLeft;
    rowsLeft -= passesHeader ? 2 : 1;
  }
  SelectItem(sortedItems_[row]);
  if (direction == kUp && rowsLeft > 0) {
    scrollBar_->SetValue(0);
  } else {
    ScrollToItem(GetSelectedItem());
  }
}

}  // namespace skarl2
