/*
 * Turns keys, mouse presses and focus changes into cursor moves and edits. The Goto methods end in
 * Goto(), which settles the selection anchor, sets the cursor and its Side, and scrolls to it. The
 * mouse path sets the cursor in MoveCursorToMouse() and leaves the selection's end to TextPanel.
 * Side matters at a wrap, where one index is both the end of the upper line and the start of the
 * lower.
 */
#include <algorithm>
#include <utility>

#include "skarl2/controls/core/Characters.h"
#include "skarl2/controls/core/Messages.h"
#include "skarl2/controls/text/TextEntry.h"

// The entry's cursor and selection, and the keys, mouse and focus that move them.
namespace skarl2 {

int TextEntry::IndexBefore(int index) const {
  // With a pair at 3 and 4, a step left from 5 lands on 3, not between its units.
  if (index > 1 && IsSecondOfPair(CharacterAt(index - 1))) return index - 2;
  return std::max(index - 1, 0);
}

int TextEntry::IndexAfter(int index) const {
  if (index + 1 < GetTextLength() && IsSecondOfPair(CharacterAt(index + 1))) return index + 2;
  return std::min(index + 1, GetTextLength());
}

int TextEntry::GetCursorLine() const {
  const bool endsUpperLine = cursorSide_ == Side::kLineEnd && IsLineBreak(cursorIndex_);
  // At a wrap the index belongs to the lower line, so a cursor that ends the upper line counts one
  // less.
  return GetLines().FindLine(cursorIndex_) - (endsUpperLine ? 1 : 0);
}

// Must run before the cursor moves: with Shift held, a new selection is anchored at the old
// cursor.
void TextEntry::SelectCheck() {
  if (!HasFocus() || !GetInput()->IsShiftDown()) {
    selectionAnchor_ = kNoAnchor;
  } else if (selectionAnchor_ == kNoAnchor) {
    selectionAnchor_ = cursorIndex_;
  }
}

void TextEntry::Goto(int index, Side side) {
  SelectCheck();
  cursorIndex_ = selectionEnd_ = index;
  cursorSide_ = side;
  ShowCursor();
}

void TextEntry::GotoLeft() {
  // At a wrap, the first press only changes the side: the cursor jumps to the end of the upper
  // line with its index unchanged.
  if (cursorSide_ == Side::kLineStart && IsLineBreak(cursorIndex_)) {
    Goto(cursorIndex_, Side::kLineEnd);
  } else {
    Goto(IndexBefore(cursorIndex_));
  }
}

void TextEntry::GotoRight() {
  if (cursorSide_ == Side::kLineEnd && IsLineBreak(cursorIndex_)) {
    Goto(cursorIndex_);
  } else {
    // Reaching a wrap from the left stops at the end of the upper line; the next press moves to
    // the start of the lower one.
    Goto(IndexAfter(cursorIndex_), Side::kLineEnd);
  }
}

void TextEntry::GotoWordLeft() {
  if (cursorIndex_ > 0) Goto(FindWordLeft(cursorIndex_));
}

void TextEntry::GotoWordRight() {
  Goto(FindWordRight(cursorIndex_));
}

void TextEntry::GotoFirstOfLine() {
  Goto(GetCurrentLineStart());
}

void TextEntry::GotoEndOfLine() {
  Goto(GetCurrentLineEnd(), Side::kLineEnd);
}

void TextEntry::GotoTextStart() {
  Goto(0);
}

void TextEntry::GotoTextEnd() {
  Goto(GetTextLength(), Side::kLineEnd);
}

void TextEntry::GotoLineBy(int lines) {
  // The x comes from the present cursor position, so after a short line the cursor goes on from
  // that line's column.
  MoveCursor(GetCursorLine() + lines, GetCursorPosition().x);
}

void TextEntry::GotoPageBy(int pages) {
  if (!multiline_) return;
  const int lines = pages * GetLinesThatFit();
  ScrollBy(lines);
  GotoLineBy(lines);
}

void TextEntry::MoveCursor(int line, int x) {
  line = std::clamp(line, 0, GetNumLines() - 1);
  const int index = IndexInLine(line, x);
  Goto(index, SideInLine(line, index));
}

TextEntry::Side TextEntry::SideInLine(int line, int index) const {
  return index == GetShownLine(line).begin ? Side::kLineStart : Side::kLineEnd;
}

void TextEntry::SelectAllText(bool resetCursor) {
  if (resetCursor) {
    cursorIndex_ = 0;
    ScrollToCursor();
  }
  // An empty text gets no anchor, so that no empty selection counts as one.
  SetSelection(text_.empty() ? kNoAnchor : 0, GetTextLength());
}

void TextEntry::SelectNoText() {
  SetSelection(kNoAnchor, 0);
}

void TextEntry::OnKeyTyped(char16_t character) {
  if (!IsPrintable(character)) return;
  // Control with Alt is how AltGr arrives on Windows, and it types characters, so only Alt alone
  // makes a hotkey.
  const bool isHotkey = GetInput()->IsAltDown() && !GetInput()->IsControlDown();
  if (isHotkey || !IsEditable()) return Panel::OnKeyTyped(character);
  TypeOverSelection(character);
  ReportChange();
}

void TextEntry::TypeOverSelection(char16_t character) {
  // Checked before the deletion, so a refused character leaves the selection in place.
  if (!IsEditable() || !PassesFilters(character)) return;
  DeleteSelected();
  // The state saved before the first unit of a pair has to stand for both units.
  if (!IsSecondOfPair(character)) SaveUndoState();
  InsertChar(character);
}

void TextEntry::OnKeyDone(int /*cursorBefore*/) {
  ReportChange();
}

TextEntry::KeyResult TextEntry::HandleControlKey(KeyCode code) {
  static constexpr KeyAction<TextEntry> kActions[] = {
      {KeyCode::kC, Taken<&TextEntry::CopySelected>},
      {KeyCode::kInsert, Taken<&TextEntry::CopySelected>},
      {KeyCode::kV, Taken<&TextEntry::ReplaceSelectionWithClipboard>},
      {KeyCode::kX, Taken<&TextEntry::CutSelected>},
      {KeyCode::kZ, Taken<&TextEntry::Undo>},
      {KeyCode::kEnter,
       [](TextEntry& entry) {
         entry.HandleEnter(entry.multiline_);
         return KeyResult::kHandled;
       }},
      {KeyCode::kHome, Taken<&TextEntry::GotoTextStart>},
      {KeyCode::kEnd, Taken<&TextEntry::GotoTextEnd>},
      {KeyCode::kLeft, Taken<&TextEntry::GotoWordLeft>},
      {KeyCode::kRight, Taken<&TextEntry::GotoWordRight>},
  };
  return RunKeyAction(*this, kActions, code, KeyResult::kPassOn);
}

TextEntry::KeyResult TextEntry::HandlePlainKey(KeyCode code) {
  static constexpr KeyAction<TextEntry> kActions[] = {
      {KeyCode::kEnter,
       [](TextEntry& entry) {
         // Control+Enter breaks the line without catchEnter_; plain Enter needs it, and otherwise
         // goes on to the parent as well.
         const bool insert = entry.multiline_ && entry.catchEnter_;
         entry.HandleEnter(insert);
         return insert ? KeyResult::kHandled : KeyResult::kPassOn;
       }},
      {KeyCode::kInsert,
       [](TextEntry& entry) {
         if (!GetInput()->IsShiftDown()) return KeyResult::kPassOn;
         entry.ReplaceSelectionWithClipboard();
         return KeyResult::kHandled;
       }},
      {KeyCode::kUp,
       [](TextEntry& entry) {
         if (!entry.multiline_) return KeyResult::kPassOn;
         entry.GotoUp();
         return KeyResult::kHandled;
       }},
      {KeyCode::kDown,
       [](TextEntry& entry) {
         if (!entry.multiline_) return KeyResult::kPassOn;
         entry.GotoDown();
         return KeyResult::kHandled;
       }},
      {KeyCode::kBackspace,
       [](TextEntry& entry) {
         entry.HasSelectedText() ? entry.DeleteSelected() : entry.Backspace();
         return KeyResult::kHandled;
       }},
      {KeyCode::kDelete,
       [](TextEntry& entry) {
         GetInput()->IsShiftDown() ? entry.CutSelected() : entry.DeleteChar();
         return KeyResult::kHandled;
       }},
      {KeyCode::kHome,
       [](TextEntry& entry) {
         // When the line scrolls sideways, its shown start is the first visible character, so Home
         // has to aim at the start of the text instead.
         entry.multiline_ ? entry.GotoFirstOfLine() : entry.GotoTextStart();
         return KeyResult::kHandled;
       }},
      {KeyCode::kEnd, Taken<&TextEntry::GotoEndOfLine>},
      {KeyCode::kPageUp,
       [](TextEntry& entry) {
         entry.GotoPageBy(-1);
         return KeyResult::kHandled;
       }},
      {KeyCode::kPageDown,
       [](TextEntry& entry) {
         entry.GotoPageBy(1);
         return KeyResult::kHandled;
       }},
      {KeyCode::kLeft, Taken<&TextEntry::GotoLeft>},
      {KeyCode::kRight, Taken<&TextEntry::GotoRight>},
  };
  // A function key is the dialog's as well.
  const bool isFunctionKey = code >= KeyCode::kF1 && code <= KeyCode::kF12;
  return RunKeyAction(*this, kActions, code,
                      isFunctionKey ? KeyResult::kPassOn : UnlistedPlainKey(code));
}

void TextEntry::HandleEnter(bool insertNewline) {
  if (insertNewline) TypeOverSelection(u'\n');
  if (sendNewLines_) PostActionSignal(MakeKeyValues("TextNewLine"));
}

void TextEntry::OnSelectionPress() {
  // Runs before the press moves the cursor, so Shift+click selects from the old cursor to the
  // mouse.
  SelectCheck();
  keepCursorOnFocus_ = true;
}

void TextEntry::MoveCursorToMouse() {
  Point mouse = GetLocalMousePos();
  // A single line owns the whole height of its panel.
  if (!multiline_ && mouse.y >= 0 && mouse.y < GetTall()) mouse.y = GetYStart();
  const int line = LineAt(mouse.y);
  const int firstLine = GetFirstVisibleLine();
  // Above the view it is the end of the line before, so that dragging out of the top scrolls.
  cursorIndex_ =
      line < 0 && firstLine > 0 ? GetShownLine(firstLine - 1).end : PixelToCursorSpace(mouse);
  cursorSide_ = line >= 0 && line < GetNumLines() ? SideInLine(line, cursorIndex_) : Side::kLineEnd;
  // Dragging at the left edge steps one character out of view, so that ShowCursor() scrolls: with
  // the view at 5, the cursor goes to 4 and the view follows. The press itself skips this, as
  // BeginMouseSelection() moves the cursor before it turns selecting on.
  if (IsMouseSelecting() && cursorIndex_ == firstVisibleIndex_) {
    cursorIndex_ = IndexBefore(cursorIndex_);
  }
  ShowCursor();
}

void TextEntry::OnMouseWheeled(int delta) {
  if (!scrollBar_) return Panel::OnMouseWheeled(delta);
  MoveScrollBar(delta);
}

void TextEntry::FillEditMenu(Menu& menu) {
  // A hidden text that is not editable gets no items at all, and OpenEditMenu() then shows no
  // menu.
  const bool selected = GetSelectedRange().has_value();
  if (IsEditable() && !textHidden_) {
    AddEditMenuItem(menu, "#TextEntry_Cut", msg::kDoCutSelected, selected);
  }
  if (!textHidden_) AddEditMenuItem(menu, "#TextEntry_Copy", msg::kDoCopySelected, selected);
  if (IsEditable()) AddEditMenuItem(menu, "#TextEntry_Paste", msg::kDoPaste, true);
}

void TextEntry::OnSetFocus() {
  // The exchange stands first so that the flag is used up whatever the buttons say.
  const bool keepCursor = std::exchange(keepCursorOnFocus_, false) ||
                          GetInput()->IsMouseDown(MouseCode::kLeft) ||
                          GetInput()->IsMouseDown(MouseCode::kRight);
  if (std::exchange(selectAllOnFocus_, false)) {
    GotoTextEnd();
    SelectAllText(false);
  } else if (!keepCursor) {
    GotoTextEnd();
    // GotoTextEnd() heeds Shift, which may still be down after Shift+Tab; this drops a selection
    // so begun.
    SelectNone();
  }
  Panel::OnSetFocus();
}

void TextEntry::OnKillFocus() {
  // Clears a flag that no OnSetFocus() has used up; otherwise the next focus, by Tab say, would
  // keep the old cursor.
  keepCursorOnFocus_ = false;
  ReportChange();
  // The edit menu takes the focus when it opens, and its Cut and Copy still need the selection.
  if (IsEditable() && !IsEditMenuOpen()) SelectNone();
  Panel::OnKillFocus();
}

}  // namespace skarl2
