/*
 * Keeps the cursor in view and paints the text, the cursor and the border. ShowCursor() and
 * PerformLayout() both go through ScrollToCursor(), which adjusts two separate positions:
 * firstVisibleIndex_ for a single line that scrolls sideways, and the first visible line, held by
 * the scroll bar if there is one. Painting and hit testing read these through GetShownLine() and
 * GetFirstVisibleLine().
 */
#include <algorithm>

#include "skarl2/controls/scrolling/ScrollBar.h"
#include "skarl2/controls/text/TextEntry.h"

// The entry's layout, scrolling and painting.
namespace skarl2 {
namespace {

constexpr int kBlinkMillis = 400;
constexpr int kWrapMargin = 2;
constexpr int kEllipsisDots = 3;

}  // namespace

void TextEntry::ApplySchemeSettings(IScheme& scheme) {
  TextPanel::ApplySchemeSettings(scheme);
  cursorColor_ = GetSchemeColor("TextCursorColor", scheme);
  disabledFgColor_ = GetSchemeColor("WindowDisabledFgColor", scheme);
  // Replaces a color given to SetDisabledBgColor() earlier, so such a color has to be set after
  // the scheme is applied.
  disabledBgColor_ = GetSchemeColor("ControlBG", scheme);
  unfocusedSelectionBgColor_ = GetSchemeColor("SelectionBG2", scheme);
  focusBorder_ = scheme.GetBorder("TextFocusBorder");
}

void TextEntry::SetTextHidden(bool hidden) {
  textHidden_ = hidden;
  Repaint();
}

void TextEntry::SetMultiline(bool multiline) {
  multiline_ = multiline;
  firstVisibleIndex_ = 0;
  InvalidateLayout();
}

void TextEntry::SetVerticalScrollbar(bool shown) {
  if (shown && !scrollBar_) scrollBar_ = CreateScrollBar();
  if (scrollBar_) scrollBar_->SetVisible(shown);
  // A scroll bar takes width from the wrapped lines, so the old breaks no longer hold.
  ResetLineBreaks();
  InvalidateLayout();
}

void TextEntry::SetToFullWidth() {
  constexpr int kRoomAboveAndBelow = 4;
  if (multiline_) return;
  int wide = 2 * LeftEdgeAt(0);
  for (const char16_t character : text_)
    wide += WidthOf(character);
  SetSize(wide, GetSurface()->GetFontTall(GetFont()) + kRoomAboveAndBelow);
  PerformLayout();
}

void TextEntry::OnSizeChanged(int wide, int tall) {
  TextPanel::OnSizeChanged(wide, tall);
  // Compares with the old width, so it must come before the assignment. A wider entry can show
  // more text left of the cursor.
  if (wide > drawWidth_) ScrollLeftForResize();
  // A width given to SetDrawWidth() lasts until the next size change.
  drawWidth_ = wide;
}

void TextEntry::PerformLayout() {
  ScrollToCursor();
  Repaint();
}

int TextEntry::GetYStart() const {
  // A single line is centered: a panel 24 tall with a font 14 tall starts at 12 - 7 = 5.
  return multiline_ ? kTopMargin : GetTall() / 2 - GetSurface()->GetFontTall(GetFont()) / 2;
}

int TextEntry::GetFirstVisibleLine() const {
  if (!horizontalScrolling_) return 0;
  // Clamped on reading, because the text may have shrunk since the value was stored.
  return ClampFirstLine(scrollBar_ ? scrollBar_->GetValue() : firstVisibleLine_);
}

int TextEntry::GetLineWidthLimit() const {
  const int rightSide = scrollBar_ ? Scaled(kScrollBarWidth) : GetPixelOffset();
  return GetWide() - LeftEdgeAt(0) - kWrapMargin - rightSide;
}

char16_t TextEntry::ShownCharacterAt(int index) const {
  return textHidden_ ? u'*' : CharacterAt(index);
}

Color TextEntry::TextColorAt(int) const {
  return IsEnabled() ? GetFgColor() : disabledFgColor_;
}

Color TextEntry::GetSelectionBgColor() const {
  const bool focusWithin = GetPanelTree()->HasParent(GetInput()->GetFocus(), GetRuntimePanel());
  return focusWithin ? TextPanel::GetSelectionBgColor() : unfocusedSelectionBgColor_;
}

TextRange TextEntry::GetShownLine(int line) const {
  // The line begins at the first visible character whatever the line number, so positions and
  // mouse hits are measured from there.
  if (ScrollsSideways()) return {firstVisibleIndex_, GetTextLength()};
  return TextPanel::GetShownLine(line);
}

void TextEntry::ShowCursor() {
  ScrollToCursor();
  ResetCursorBlink();
  Repaint();
}

// The earliest character that the view can start with and still show the cursor.
int TextEntry::FindLeftmostStart() const {
  int start = cursorIndex_;
  // One pixel is left for the cursor. With room for 100 pixels, characters 10 wide and the cursor
  // at 30, nine fit, as the tenth brings the room to 0, and the view may start at 21.
  for (int room = GetWide() - 1 - LeftEdgeAt(0) - GetPixelOffset(); start > 0; --start) {
    room -= CharacterWidthAt(start - 1);
    if (room <= 0) break;
  }
  return start;
}

void TextEntry::ScrollToCursor() {
  // The order is free of conflict: FindLeftmostStart() is at most the cursor, so ScrollRight()
  // cannot push the cursor out on the left.
  ScrollLeft();
  ScrollRight();
  LayoutVerticalScrollBarSlider();
}

void TextEntry::ScrollLeft() {
  firstVisibleIndex_ = ScrollsSideways() ? std::min(firstVisibleIndex_, cursorIndex_) : 0;
}

void TextEntry::ScrollRight() {
  if (ScrollsSideways()) firstVisibleIndex_ = std::max(firstVisibleIndex_, FindLeftmostStart());
}

void TextEntry::ScrollLeftForResize() {
  firstVisibleIndex_ = std::min(firstVisibleIndex_, FindLeftmostStart());
}

void TextEntry::ScrollBy(int lines) {
  if (scrollBar_) scrollBar_->SetValue(ClampFirstLine(scrollBar_->GetValue() + lines));
}

// Keeps the cursor's line in view, also without a scroll bar.
void TextEntry::LayoutVerticalScrollBarSlider() {
  // Comes first because it fits the bar's range and value to the present lines, and the value is
  // read just below.
  if (scrollBar_) LayoutScrollBar(*scrollBar_, /*rightGap=*/0);
  const int line = GetCursorLine();
  firstVisibleLine_ = std::clamp(GetFirstVisibleLine(), line - GetLinesThatFit() + 1, line);
  if (scrollBar_) scrollBar_->SetValue(firstVisibleLine_);
}

void TextEntry::ResetCursorBlink() {
  blinkedOff_ = false;
  nextBlinkMillis_ = GetSystem()->GetTimeMillis() + kBlinkMillis;
}

void TextEntry::OnKeyFocusTicked() {
  const std::int64_t now = GetSystem()->GetTimeMillis();
  if (now <= nextBlinkMillis_ || !IsEditable()) return;
  blinkedOff_ = !blinkedOff_;
  // Counted from now rather than from the old deadline, so a long pause is followed by one flip,
  // not a burst.
  nextBlinkMillis_ = now + kBlinkMillis;
  Repaint();
}

void TextEntry::PaintBackground() {
  Panel::PaintBackground();
  const bool editing = IsEditable() && HasFocus();
  if (multiline_ || horizontalScrolling_ || editing) {
    DrawVisibleLines();
  } else {
    DrawCutLine();
  }
  if (editing && !blinkedOff_) DrawCursor();
}

void TextEntry::PaintBorder() {
  // An entry without a border of its own gets no focus border either.
  if (focusBorder_ && GetBorder() && IsEnabled() && HasFocus()) {
    focusBorder_->Paint(GetRuntimePanel());
  } else {
    Panel::PaintBorder();
  }
}

// The first character that the dots replace; the text's length when all of it fits.
int TextEntry::FindEllipsisStart() const {
  const int length = GetTextLength();
  int end = 0;
  for (int x = LeftEdgeAt(0); end < length; ++end) {
    x += CharacterWidthAt(end);
    if (x > drawWidth_) break;
  }
  if (end == length) return length;
  // Gives up characters until the dots fit. If five characters 10 wide fit and the dots need 12,
  // two go and the dots start at 3.
  for (int needed = kEllipsisDots * WidthOf(u'.'); needed > 0 && end > 0;) {
    needed -= CharacterWidthAt(--end);
  }
  // In a text of three characters or more, this gives each dot the index of a real character, by
  // which DrawChar() looks up the selection.
  return std::max(std::min(end, length - kEllipsisDots), 0);
}

void TextEntry::DrawCutLine() {
  const int end = FindEllipsisStart();
  DrawLine(0, end);
  if (end == GetTextLength()) return;
  Point position = PositionInLine(0, end);
  for (int dot = 0; dot < kEllipsisDots; ++dot)
    position.x += DrawChar(u'.', end + dot, position);
}

void TextEntry::DrawCursor() {
  const auto [x, y] = GetCursorPosition();
  GetSurface()->DrawSetColor(cursorColor_);
  GetSurface()->DrawFilledRect(x, y, x + 1, y + GetSurface()->GetFontTall(GetFont()));
}

}  // namespace skarl2
