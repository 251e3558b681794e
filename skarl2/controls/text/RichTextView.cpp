/*
 * Places and paints the text and turns input into scrolling and selection. Changes to the view go
 * through InvalidateView, and the next PerformLayout sets the scroll bar first and the click
 * panels after it, since these are placed by the lines that show. GotoTextStart and GotoTextEnd
 * leave a scroll goal, which one layout uses up. Keys move the cursor or the bar, and OnKeyDone
 * then brings the selection up to date.
 */
#include <algorithm>
#include <utility>

#include "skarl2/controls/core/Messages.h"
#include "skarl2/controls/scrolling/ScrollBar.h"
#include "skarl2/controls/text/ClickPanel.h"
#include "skarl2/controls/text/RichText.h"

// The view: layout, scrolling, painting and input.
namespace skarl2 {

void RichText::SetVerticalScrollbar(bool shown) {
  if (scrollBar_->IsVisible() == shown) return;
  scrollBar_->SetVisible(shown);
  // The bar takes width from the lines, so every break has to be found again.
  ResetLineBreaks();
  InvalidateView();
}

// Once until the next layout: a log that takes many lines in one frame asks once.
void RichText::InvalidateView() {
  if (viewInvalid_) return;
  viewInvalid_ = true;
  InvalidateLayout();
  Repaint();
}

void RichText::PerformLayout() {
  // Cleared first, so that a change made during the layout can ask for another one.
  viewInvalid_ = false;
  LayoutVerticalScrollBarSlider();
  LayoutClickPanels();
  Repaint();
}

void RichText::LayoutVerticalScrollBarSlider() {
  ScrollGoal goal = std::exchange(scrollGoal_, ScrollGoal::kNone);
  if (!scrollBar_->IsVisible()) return;
  // Judged by the bar's old range, so this has to come before LayoutScrollBar. With 100 lines, a
  // window of 20 and a value of 80, the view is at the end and follows text that is added. A range
  // of 0 lines doesn't count.
  const int lineCount = scrollBar_->GetRange().max;
  const bool atEnd =
      lineCount > 0 && scrollBar_->GetValue() + scrollBar_->GetRangeWindow() >= lineCount;
  // A goal of kStart wins over this, which matters when a text is short enough to be at its start
  // and end at once.
  if (goal == ScrollGoal::kNone && atEnd) goal = ScrollGoal::kEnd;

  LayoutScrollBar(*scrollBar_, /*rightGap=*/1);
  if (goal == ScrollGoal::kEnd) scrollBar_->SetValue(ClampFirstLine(GetNumLines()));
}

void RichText::LayoutClickPanels() {
  std::size_t used = 0;
  for (int line = GetFirstVisibleLine(), last = GetVisibleLinesEnd(); line < last; ++line) {
    const TextRange range = GetShownLine(line);
    for (int i = range.begin; i < range.end; ++i) {
      if (!formats_.At(i).clickable) continue;
      // A span that wraps gets one panel on each line where it shows. For a span from 4 to 11 in a
      // longer line, i stops at 11, and the outer loop may step over that character because it is
      // known not to be clickable.
      const int begin = i;
      while (i < range.end && formats_.At(i).clickable)
        ++i;
      LayoutClickPanel(used++, {begin, i});
    }
  }
  for (; used < clickPanels_.size(); ++used)
    clickPanels_[used]->SetVisible(false);
}

void RichText::LayoutClickPanel(std::size_t number, TextRange part) {
  if (number == clickPanels_.size()) clickPanels_.push_back(new ClickPanel(this));
  ClickPanel& panel = *clickPanels_[number];
  const Inset inset = GetInset();
  const Point corner = CursorToPixelSpace(part.begin) - Point{inset.left, inset.top};
  panel.SetBounds(corner.x, corner.y, WidthOf(part), GetSurface()->GetFontTall(GetFont()));
  // The start of the whole span, perhaps on an earlier line, so a click on any part reports all of
  // it.
  panel.SetStartIndex(formats_.FindSpanStart(part.begin));
  panel.SetVisible(true);
}

int RichText::GetFirstVisibleLine() const {
  return ClampFirstLine(scrollBar_->GetValue());
}

int RichText::LeftEdgeAt(int index) const {
  return Scaled(kLeftMargin) + GetPixelOffset() + formats_.At(index).indent;
}

int RichText::GetLineWidthLimit() const {
  const int rightSide = scrollBar_->IsVisible() ? Scaled(kScrollBarWidth) : GetPixelOffset();
  return GetWide() - rightSide - Scaled(kLeftMargin) - GetPixelOffset();
}

Color RichText::TextColorAt(int index) const {
  // An unset colour is resolved on each call, so it follows later changes of the foreground
  // colour.
  const Color color = formats_.At(index).color;
  return color == Color{} ? GetFgColor() : color;
}

void RichText::PaintBackground() {
  Panel::PaintBackground();
  DrawVisibleLines();
}

void RichText::GotoTextStart() {
  cursorIndex_ = 0;
  ScrollTo(ScrollGoal::kStart);
}

void RichText::GotoTextEnd() {
  cursorIndex_ = GetTextLength();
  ScrollTo(ScrollGoal::kEnd);
}

void RichText::GotoWordLeft() {
  cursorIndex_ = FindWordLeft(cursorIndex_);
}

void RichText::GotoWordRight() {
  cursorIndex_ = FindWordRight(cursorIndex_);
}

void RichText::ScrollTo(ScrollGoal goal) {
  scrollGoal_ = goal;
  if (goal == ScrollGoal::kStart) scrollBar_->SetValue(0);
  InvalidateView();
}

void RichText::ScrollBy(int lines) {
  if (!scrollBar_->IsVisible()) return;
  scrollBar_->SetValue(ClampFirstLine(scrollBar_->GetValue() + lines));
}

void RichText::OnSliderMoved() {
  // Other lines show now, so the click panels have to be placed again.
  InvalidateView();
}

void RichText::OnMouseWheeled(int delta) {
  ScrollBy(-kLinesPerWheelStep * delta);
}

void RichText::SelectAllText() {
  cursorIndex_ = 0;
  SetSelection(0, GetTextLength());
}

void RichText::CopySelected() {
  CopySelectionToClipboard();
  RequestFocus();
}

void RichText::FillEditMenu(Menu& menu) {
  AddEditMenuItem(menu, "C&opy", msg::kDoCopySelected, GetSelectedRange().has_value());
}

void RichText::OnSelectionPress() {
  SelectNone();
}

void RichText::MoveCursorToMouse() {
  cursorIndex_ = PixelToCursorSpace(GetLocalMousePos());
}

void RichText::OnKillFocus() {
  // Copy in the edit menu works on the selection, so losing the focus to that menu must not clear
  // it.
  if (!IsEditMenuOpen()) SelectNone();
  Panel::OnKillFocus();
}

void RichText::OnKeyDone(int cursorBefore) {
  if (cursorIndex_ != cursorBefore) SetSelection(selectionAnchor_, cursorIndex_);
}

RichText::KeyResult RichText::HandleControlKey(KeyCode code) {
  static constexpr KeyAction<RichText> kActions[] = {
      {KeyCode::kC, Taken<&RichText::CopySelected>},
      {KeyCode::kX, Taken<&RichText::CopySelected>},
      {KeyCode::kInsert, Taken<&RichText::CopySelected>},
      {KeyCode::kHome, Taken<&RichText::GotoTextStart>},
      {KeyCode::kPageUp, Taken<&RichText::GotoTextStart>},
      {KeyCode::kEnd, Taken<&RichText::GotoTextEnd>},
      {KeyCode::kPageDown, Taken<&RichText::GotoTextEnd>},
  };
  return RunKeyAction(*this, kActions, code, KeyResult::kPassOn);
}

RichText::KeyResult RichText::HandlePlainKey(KeyCode code) {
  // A page is the lines that show, and one more.
  static constexpr KeyAction<RichText> kActions[] = {
      {KeyCode::kDelete,
       [](RichText& text) {
         if (GetInput()->IsShiftDown()) text.CopySelected();
         return KeyResult::kHandled;
       }},
      {KeyCode::kHome, Taken<&RichText::GotoTextStart>},
      {KeyCode::kEnd, Taken<&RichText::GotoTextEnd>},
      {KeyCode::kPageUp,
       [](RichText& text) {
         text.ScrollBy(-(text.scrollBar_->GetRangeWindow() + 1));
         return KeyResult::kHandled;
       }},
      {KeyCode::kPageDown,
       [](RichText& text) {
         text.ScrollBy(text.scrollBar_->GetRangeWindow() + 1);
         return KeyResult::kHandled;
       }},
  };
  return RunKeyAction(*this, kActions, code, UnlistedPlainKey(code));
}

}  // namespace skarl2
