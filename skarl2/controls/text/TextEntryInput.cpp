#include <algorithm>
#include <utility>

#include "skarl2/controls/core/Characters.h"
#include "skarl2/controls/text/TextEntry.h"

// The entry's cursor and selection, and the keys, mouse and focus that move them.
namespace skarl2 {

int TextEntry::IndexBefore(int index) const {
  if (index > 1 && IsSecondOfPair(CharacterAt(index - 1))) return index - 2;
  return std::max(index - 1, 0);
}

int TextEntry::IndexAfter(int index) const {
  if (index + 1 < GetTextLength() && IsSecondOfPair(CharacterAt(index + 1))) return index + 2;
  return std::min(index + 1, GetTextLength());
}

int TextEntry::GetCursorLine() const {
  const bool endsUpperLine = cursorSide_ == Side::kLineEnd && IsLineBreak(cursorIndex_);
  return GetLines().FindLine(cursorIndex_) - (endsUpperLine ? 1 : 0);
}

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
  SetSelection(text_.empty() ? kNoAnchor : 0, GetTextLength());
}

void TextEntry::SelectNoText() {
  SetSelection(kNoAnchor, 0);
}

void TextEntry::OnKeyTyped(char16_t character) {
  if (!IsPrintable(character)) return;
  const bool isHotkey = GetInput()->IsAltDown() && !GetInput()->IsControlDown();
  if (isHotkey || !IsEditable()) return Panel::OnKeyTyped(character);
  TypeOverSelection(character);
  ReportChange();
}

void TextEntry::TypeOverSelection(char16_t character) {
  if (!IsEditable() || !PassesFilters(character)) return;
  DeleteSelected();
  if (!IsSecondOfPair(character)) SaveUndoState();
  InsertChar(character);
}

void TextEntry::OnKeyCodeTyped(KeyCode code) {
  const KeyResult result = HandleKey(code);
  ReportChange();
  if (result == KeyResult::kPassOn) Panel::OnKeyCodeTyped(code);
}

TextEntry::KeyResult TextEntry::HandleControlKey(KeyCode code) {
  switch (code) {
    case KeyCode::kC:
    case KeyCode::kInsert:
      CopySelected();
      break;
    case KeyCode::kV:
      ReplaceSelectionWithClipboard();
      break;
    case KeyCode::kX:
      CutSelected();
      break;
    case KeyCode::kZ:
      Undo();
      break;
    case KeyCode::kEnter:
      HandleEnter(multiline_);
      break;
    case KeyCode::kHome:
      GotoTextStart();
      break;
    case KeyCode::kEnd:
      GotoTextEnd();
      break;
    case KeyCode::kLeft:
      GotoWordLeft();
      break;
    case KeyCode::kRight:
      GotoWordRight();
      break;
    default:
      return KeyResult::kPassOn;
  }
  return KeyResult::kHandled;
}

TextEntry::KeyResult TextEntry::HandlePlainKey(KeyCode code) {
  const bool shift = GetInput()->IsShiftDown();
  switch (code) {
    case KeyCode::kEnter:
      HandleEnter(multiline_ && catchEnter_);
      return multiline_ && catchEnter_ ? KeyResult::kHandled : KeyResult::kPassOn;
    case KeyCode::kInsert:
      if (!shift) return KeyResult::kPassOn;
      ReplaceSelectionWithClipboard();
      break;
    case KeyCode::kUp:
    case KeyCode::kDown:
      if (!multiline_) return KeyResult::kPassOn;
      code == KeyCode::kUp ? GotoUp() : GotoDown();
      break;
    case KeyCode::kBackspace:
      HasSelectedText() ? DeleteSelected() : Backspace();
      break;
    case KeyCode::kDelete:
      shift ? CutSelected() : DeleteChar();
      break;
    case KeyCode::kHome:
      multiline_ ? GotoFirstOfLine() : GotoTextStart();
      break;
    case KeyCode::kEnd:
      GotoEndOfLine();
      break;
    case KeyCode::kPageUp:
      GotoPageBy(-1);
      break;
    case KeyCode::kPageDown:
      GotoPageBy(1);
      break;
    case KeyCode::kLeft:
      GotoLeft();
      break;
    case KeyCode::kRight:
      GotoRight();
      break;
    default: {
      const bool isFunctionKey = code >= KeyCode::kF1 && code <= KeyCode::kF12;
      if (isFunctionKey || IsDialogKey(code)) return KeyResult::kPassOn;
    }
  }
  return KeyResult::kHandled;
}

void TextEntry::HandleEnter(bool insertNewline) {
  if (insertNewline) TypeOverSelection(u'\n');
  if (sendNewLines_) PostActionSignal(MakeKeyValues("TextNewLine"));
}

void TextEntry::OnMousePressed(MouseCode code) {
  if (code == MouseCode::kLeft) {
    SelectCheck();
    keepCursorOnFocus_ = true;
    BeginMouseSelection();
  } else if (code == MouseCode::kRight) {
    OpenEditMenu();
  }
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
  const bool selected = GetSelectedRange().has_value();
  if (IsEditable() && !textHidden_) {
    AddEditMenuItem(menu, "#TextEntry_Cut", "DoCutSelected", selected);
  }
  if (!textHidden_) AddEditMenuItem(menu, "#TextEntry_Copy", "DoCopySelected", selected);
  if (IsEditable()) AddEditMenuItem(menu, "#TextEntry_Paste", "DoPaste", true);
}

void TextEntry::OnSetFocus() {
  const bool keepCursor = std::exchange(keepCursorOnFocus_, false) ||
                          GetInput()->IsMouseDown(MouseCode::kLeft) ||
                          GetInput()->IsMouseDown(MouseCode::kRight);
  if (std::exchange(selectAllOnFocus_, false)) {
    GotoTextEnd();
    SelectAllText(false);
  } else if (!keepCursor) {
    GotoTextEnd();
    SelectNone();
  }
  Panel::OnSetFocus();
}

void TextEntry::OnKillFocus() {
  keepCursorOnFocus_ = false;
  ReportChange();
  if (IsEditable() && !IsEditMenuOpen()) SelectNone();
  Panel::OnKillFocus();
}

}  // namespace skarl2
