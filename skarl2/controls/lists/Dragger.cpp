/*
 * Turns a horizontal mouse drag into resize messages for the parent list. A press captures the
 * mouse and stores the cursor's x, each move posts the column with the change since then, and a
 * release or a lost capture ends the drag.
 */
#include "skarl2/controls/lists/Dragger.h"

#include "skarl2/controls/core/Messages.h"

namespace skarl2 {

Dragger::Dragger(Panel* list) : Panel(list) {
  SetPaintBackgroundEnabled(false);
  SetPaintEnabled(false);
  SetPaintBorderEnabled(false);
  SetMovable(true);
}

void Dragger::SetMovable(bool movable) {
  movable_ = movable;
  SetCursor(movable ? CursorCode::kResizeHorizontal : CursorCode::kArrow);
}

void Dragger::OnMousePressed(MouseCode) {
  if (!movable_) return;
  GetInput()->SetMouseCapture(GetRuntimePanel());
  lastScreenX_ = GetInput()->GetCursorPos().x;
}

void Dragger::OnCursorMoved(int, int) {
  if (!lastScreenX_) return;
  const int screenX = GetInput()->GetCursorPos().x;
  // The change counts from the last move, not from the press: positions 100, 104 and 101 post 4
  // and then -3.
  PostMessage(GetParent(), MakeKeyValues(msg::kColumnResized, key::kColumn, column_, key::kDelta,
                                         screenX - *lastScreenX_));
  lastScreenX_ = screenX;
}

void Dragger::OnMouseReleased(MouseCode) {
  if (movable_) GetInput()->SetMouseCapture(kNoPanel);
  lastScreenX_.reset();
}

void Dragger::OnMouseCaptureLost() {
  Panel::OnMouseCaptureLost();
  lastScreenX_.reset();
}

void Dragger::OnMouseDoublePressed(MouseCode) {
  if (movable_)
    PostMessage(GetParent(), MakeKeyValues(msg::kResizeColumnToContents, key::kColumn, column_));
}

}  // namespace skarl2
