/*
 * Lays out, measures and draws a text, and handles its selection, clipboard copy and edit menu.
 * Subclasses supply the geometry, such as the first visible line and the left edge, and act on
 * keys through hooks called in a fixed order. Line breaks are brought up to date whenever
 * GetLines() is called, so changes need only reset them. The cursor and the selection are separate
 * state: the selection runs between selectionAnchor_ and selectionEnd_, and no anchor means no
 * selection.
 */
#include "skarl2/controls/text/TextPanel.h"

#include <algorithm>

#include "Interfaces/Text.h"
#include "skarl2/controls/core/Characters.h"
#include "skarl2/controls/menus/Menu.h"
#include "skarl2/controls/menus/MenuPlacement.h"
#include "skarl2/controls/scrolling/ScrollBar.h"

namespace skarl2 {

TextPanel::TextPanel(Panel* parent, std::string_view name) : Panel(parent, name) {
  SetCursor(CursorCode::kText);
}

std::string TextPanel::GetText() const {
  return text::ToNarrow(text_);
}

void TextPanel::SetFont(FontHandle font) {
  font_ = font;
  // The breaks depend on character widths, which change with the font.
  ResetLineBreaks();
  InvalidateLayout();
  Repaint();
}

void TextPanel::SetToFullHeight() {
  constexpr int kBorderRoom = 2;
  PerformLayout();
  // Three lines of a font 13 tall with a gap of 1 give 3 * 14 + 1 + 2 = 45.
  SetTall(GetLineHeight() * GetNumLines() + GetLineGap() + kBorderRoom);
  PerformLayout();
}

void TextPanel::SetBorder(IBorder* border) {
  Panel::SetBorder(border);
  ResetLineBreaks();
}

void TextPanel::OnSizeChanged(int wide, int tall) {
  Panel::OnSizeChanged(wide, tall);
  ResetLineBreaks();
  InvalidateLayout();
}

void TextPanel::ApplySchemeSettings(IScheme& scheme) {
  Panel::ApplySchemeSettings(scheme);
  SetFgColor(GetSchemeColor("WindowFgColor", scheme));
  SetBgColor(GetSchemeColor("WindowBgColor", scheme));
  // The text color must be set by now, as it is the fallback here.
  selectionFgColor_ = GetSchemeColorWithDefault("SelectionFgColor", GetFgColor(), scheme);
  selectionBgColor_ = GetSchemeColor("SelectionBgColor", scheme);
  SetBorder(scheme.GetBorder("ButtonDepressedBorder"));
  SetFont(scheme.GetFont("Default", IsProportional()));
}

void TextPanel::OnKeyCodeTyped(KeyCode code) {
  const int cursorBefore = cursorIndex_;
  const KeyResult result = HandleKey(code);
  // Called before the key is passed on, so a subclass finishes its own work before the parent
  // reacts.
  OnKeyDone(cursorBefore);
  if (result == KeyResult::kPassOn) Panel::OnKeyCodeTyped(code);
}

void TextPanel::OnMousePressed(MouseCode code) {
  if (code == MouseCode::kLeft) {
    // Has to see the old cursor, which BeginMouseSelection() moves.
    OnSelectionPress();
    BeginMouseSelection();
  } else if (code == MouseCode::kRight) {
    OpenEditMenu();
  }
}

TextPanel::KeyResult TextPanel::HandleKey(KeyCode code) {
  // Control is asked first, so Control with Alt counts as Control; Alt alone is left to the
  // parent.
  if (GetInput()->IsControlDown()) return HandleControlKey(code);
  return GetInput()->IsAltDown() ? KeyResult::kPassOn : HandlePlainKey(code);
}

bool TextPanel::IsDialogKey(KeyCode code) {
  return code == KeyCode::kEnter || code == KeyCode::kTab || code == KeyCode::kEscape ||
         code == KeyCode::kLeftShift || code == KeyCode::kRightShift;
}

std::u16string_view TextPanel::TextOf(TextRange range) const {
  // The range must start within the text: substr() throws beyond its end, and a negative start
  // turns into a huge one. A length that is too long is cut.
  return std::u16string_view(text_).substr(static_cast<std::size_t>(range.begin),
                                           static_cast<std::size_t>(range.Length()));
}

// Skips the spaces left of the index, then the word before them: in "ab  cd", 4 leads to 0.
int TextPanel::FindWordLeft(int index) const {
  while (index > 0 && IsSpace(CharacterAt(index - 1)))
    --index;
  while (index > 0 && !IsSpace(CharacterAt(index - 1)))
    --index;
  return index;
}

// Leaves the word and the spaces after it, so it stops at the next word: in "ab  cd", 0 leads to
// 4. At the end it stays there.
int TextPanel::FindWordRight(int index) const {
  const int length = GetTextLength();
  index = std::min(index + 1, length);
  while (index < length && !IsSpace(CharacterAt(index)))
    ++index;
  while (index < length && IsSpace(CharacterAt(index)))
    ++index;
  return index;
}

const WordWrap& TextPanel::GetLines() const {
  RecalculateLineBreaks();
  return lines_;
}

void TextPanel::RecalculateLineBreaks() const {
  if (IsWrapped()) {
    // A long text has few distinct characters, and the font is asked once for each.
    WidthCache cache;
    widthCache_ = &cache;
    // Clears the pointer on leaving the block, even by an exception, since the cache lives on the
    // stack. Later calls then measure directly and cannot meet widths of an old font.
    struct Forget {
      WidthCache*& cache;
      ~Forget() { cache = nullptr; }
    } forget{widthCache_};
    lines_.Update(text_, *this);
  } else {
    lines_.SetSingleLine(GetTextLength());
  }
}

int TextPanel::GetLineHeight() const {
  // At least 1, because line numbers are found by dividing by it.
  return std::max(GetSurface()->GetFontTall(font_) + GetLineGap(), 1);
}

int TextPanel::GetLinesThatFit() const {
  return std::max(GetTall() / GetLineHeight(), 1);
}

int TextPanel::GetVisibleLinesEnd() const {
  return std::min(std::max(LineAt(GetTall() - 1), GetFirstVisibleLine()) + 1, GetNumLines());
}

int TextPanel::ClampFirstLine(int line) const {
  // With 20 lines of which 5 fit, the last allowed first line is 15; when all fit, it is 0.
  return std::clamp(line, 0, std::max(GetNumLines() - GetLinesThatFit(), 0));
}

int TextPanel::WidthOf(char16_t character) const {
  if (!widthCache_) return MeasureCharacter(character);
  const std::size_t slot = character % WidthCache::kSlots;
  int& width = widthCache_->widths[slot];
  // A negative width marks an unused slot. Characters that share a slot replace each other, which
  // costs a new measurement but gives no wrong width.
  if (width < 0 || widthCache_->characters[slot] != character) {
    widthCache_->characters[slot] = character;
    width = MeasureCharacter(character);
  }
  return width;
}

int TextPanel::MeasureCharacter(char16_t character) const {
  // Line breaks and other unprintable characters take no room; DrawChar() skips them likewise.
  return IsPrintable(character) ? GetSurface()->GetCharacterWidth(font_, character) : 0;
}

int TextPanel::WidthOf(TextRange range) const {
  int width = 0;
  for (int i = range.begin; i < range.end; ++i)
    width += CharacterWidthAt(i);
  return width;
}

Point TextPanel::PositionInLine(int line, int index) const {
  return {LeftEdgeAt(index) + WidthOf({GetShownLine(line).begin, index}),
          GetYStart() + (line - GetFirstVisibleLine()) * GetLineHeight()};
}

int TextPanel::PixelToCursorSpace(Point point) const {
  const int line = LineAt(point.y);
  // A point above the text gives the start of the view, one below the last line the end of the
  // text.
  if (line < 0) return GetShownLine(GetFirstVisibleLine()).begin;
  return line < GetNumLines() ? IndexInLine(line, point.x) : GetTextLength();
}

int TextPanel::IndexInLine(int line, int x) const {
  const TextRange range = GetShownLine(line);
  int widthBefore = 0;
  for (int i = range.begin; i < range.end; ++i) {
    const int width = CharacterWidthAt(i);
    // The cursor goes to the nearer side of a character. With the left edge at 0 and characters 10
    // wide, x = 14 gives index 1 and x = 15 gives index 2.
    const bool leftOfMiddle = 2 * (x - LeftEdgeAt(i) - widthBefore) < width;
    // A hit on the second unit of a pair goes back to the first, so the cursor does not part them.
    if (leftOfMiddle) return i > range.begin && IsSecondOfPair(CharacterAt(i)) ? i - 1 : i;
    widthBefore += width;
  }
  return range.end;
}

int TextPanel::LineAt(int y) const {
  // Above the text the result is -1; below it the number can pass the last line, so callers must
  // check both ends.
  if (y < GetYStart()) return -1;
  return GetFirstVisibleLine() + (y - GetYStart()) / GetLineHeight();
}

Point TextPanel::GetLocalMousePos() const {
  return ScreenToLocal(GetInput()->GetCursorPos());
}

void TextPanel::DrawVisibleLines() {
  for (int line = GetFirstVisibleLine(), end = GetVisibleLinesEnd(); line < end; ++line) {
    DrawLine(line, GetShownLine(line).end);
  }
}

void TextPanel::DrawLine(int line, int end) {
  const int begin = GetShownLine(line).begin;
  const int y = PositionInLine(line, begin).y;
  const int wide = GetWide();
  // Set here once for the line, as DrawChar() relies on the font already chosen.
  GetSurface()->DrawSetTextFont(font_);
  // Stops at the panel's width, so a long line costs no more than what can be seen.
  for (int i = begin, widthBefore = 0; i < end && widthBefore < wide; ++i) {
    widthBefore += DrawChar(ShownCharacterAt(i), i, {LeftEdgeAt(i) + widthBefore, y});
  }
}

int TextPanel::DrawChar(char16_t character, int index, Point position) {
  if (!IsPrintable(character)) return 0;
  ISurface& surface = *GetSurface();
  const int width = WidthOf(character);
  const bool selected = GetSelectedRange().value_or(TextRange{}).Contains(index);
  // The background goes first, or it would cover the character.
  if (selected) {
    surface.DrawSetColor(GetSelectionBgColor());
    surface.DrawFilledRect(position.x, position.y, position.x + width,
                           position.y + surface.GetFontTall(font_) + 1);
  }
  surface.DrawSetTextColor(selected ? selectionFgColor_ : TextColorAt(index));
  surface.DrawSetTextPos(position.x, position.y);
  surface.DrawUnicodeChar(character);
  return width;
}

ScrollBar* TextPanel::CreateScrollBar() {
  auto* bar = new ScrollBar(this, "ScrollBar", /*vertical=*/true);
  bar->AddActionSignalTarget(this);
  bar->SetButtonPressedScrollValue(1);
  return bar;
}

void TextPanel::LayoutScrollBar(ScrollBar& bar, int rightGap) {
  const Inset inset = GetInset();
  const int barWidth = Scaled(kScrollBarWidth);
  bar.SetBounds(GetWide() - inset.right - barWidth - rightGap, 0, barWidth,
                GetTall() - inset.top - inset.bottom);

  const int lineCount = GetNumLines();
  // The bar counts in lines. For 20 lines of which 5 fit, the range is 0 to 20 and the window 5;
  // the bar is enabled only while some lines do not fit.
  const int window = std::min(GetLinesThatFit(), lineCount);
  bar.SetEnabled(window < lineCount);
  bar.SetRange(0, lineCount);
  bar.SetRangeWindow(window);
  // Pulls the value back when lines have gone or the panel has grown.
  bar.SetValue(ClampFirstLine(bar.GetValue()));
  bar.InvalidateLayout();
  bar.Repaint();
}

// The anchor may lie after the end when selecting backwards, so the two are sorted. An anchor
// equal to the end gives an empty range, not nullopt.
std::optional<TextRange> TextPanel::GetSelectedRange() const {
  if (selectionAnchor_ == kNoAnchor) return std::nullopt;
  return TextRange{std::min(selectionAnchor_, selectionEnd_),
                   std::max(selectionAnchor_, selectionEnd_)};
}

void TextPanel::SelectNone() {
  SetSelection(kNoAnchor, cursorIndex_);
}

void TextPanel::SetSelection(int anchor, int end) {
  selectionAnchor_ = anchor;
  selectionEnd_ = end;
  Repaint();
}

void TextPanel::CopySelectionToClipboard() const {
  const std::optional<TextRange> selection = GetSelectedRange();
  if (!selection) return;
  std::u16string copy;
  for (const char16_t character : TextOf(*selection)) {
    // Line breaks go out as "\r\n", as Windows programs expect: "a\nb" becomes "a\r\nb", while an
    // existing "\r\n" is not doubled. Without a selection the clipboard stays as it was.
    if (character == u'\n' && !copy.ends_with(u'\r')) copy += u'\r';
    copy += character;
  }
  GetSystem()->SetClipboardWideText(copy);
}

void TextPanel::BeginMouseSelection() {
  // The order matters: the cursor must be at the mouse before it can serve as the anchor. An
  // anchor already set, as by Shift, is kept, and the press extends that selection.
  MoveCursorToMouse();
  // With the capture, moves and the release reach this panel even when the mouse has left it.
  GetInput()->SetMouseCapture(GetRuntimePanel());
  mouseSelecting_ = true;
  SetSelection(selectionAnchor_ == kNoAnchor ? cursorIndex_ : selectionAnchor_, cursorIndex_);
  RequestFocus();
}

void TextPanel::OnCursorMoved(int, int) {
  if (!mouseSelecting_) return;
  MoveCursorToMouse();
  // selectionEnd_ still holds the previous cursor here, so an unmoved cursor causes no repaint.
  if (cursorIndex_ != selectionEnd_) SetSelection(selectionAnchor_, cursorIndex_);
}

void TextPanel::OnMouseFocusTicked() {
  // A mouse held still outside sends no moves, so each tick repeats the last one and the selection
  // keeps growing as the view scrolls.
  if (!selectingOutside_) return;
  const Point mouse = GetLocalMousePos();
  OnCursorMoved(mouse.x, mouse.y);
}

void TextPanel::OnMouseDoublePressed(MouseCode code) {
  if (code != MouseCode::kLeft) return;
  OnMousePressed(code);
  const bool onWord = cursorIndex_ < GetTextLength() && !IsSpace(CharacterAt(cursorIndex_));
  // The +1 counts the character at the cursor as part of the word. In "ab cd" with the cursor at
  // 3, the search from 4 finds 3; from 3 it would find 0, the word before.
  const int start = FindWordLeft(onWord ? cursorIndex_ + 1 : cursorIndex_);
  cursorIndex_ = FindWordRight(start);
  // FindWordRight() runs on to the next word, so one trailing space is taken off: for "ab" in "ab
  // cd" it gives 3, and the selection ends at 2.
  if (cursorIndex_ > start && IsSpace(CharacterAt(cursorIndex_ - 1))) --cursorIndex_;
  SetSelection(start, cursorIndex_);
}

void TextPanel::OnMouseReleased(MouseCode) {
  mouseSelecting_ = false;
  selectingOutside_ = false;
  GetInput()->SetMouseCapture(kNoPanel);
  // A plain click has set an anchor but selected nothing; without this an empty selection would
  // remain.
  if (selectionAnchor_ == selectionEnd_) SelectNone();
}

void TextPanel::CreateEditMenu() {
  // Built anew at each opening, because the items depend on the state of the panel at that moment.
  delete editMenu_.Get();
  editMenu_ = new Menu(this, "EditMenu");
  FillEditMenu(*editMenu_.Get());
  editMenu_->AddActionSignalTarget(this);
}

void TextPanel::AddEditMenuItem(Menu& menu, std::string_view text, std::string_view message,
                                bool enabled) {
  menu.SetItemEnabled(menu.AddMenuItem(text, MakeKeyValues(message), this), enabled);
}

void TextPanel::OpenEditMenu() {
  CreateEditMenu();
  Menu& menu = *editMenu_.Get();
  if (menu.GetItemCount() == 0) return;
  // Made visible before it asks for the focus, so that IsEditMenuOpen() is already true when this
  // panel loses it.
  menu.SetVisible(true);
  PlaceMenuAt(menu, GetInput()->GetCursorPos());
  menu.RequestFocus();
}

bool TextPanel::IsEditMenuOpen() const {
  return editMenu_ && editMenu_->IsVisible();
}

}  // namespace skarl2
