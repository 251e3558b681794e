#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "skarl2/controls/text/TextPanel.h"

namespace skarl2 {

// A field of one line or many in which the user edits a text. It signals "TextChanged" for the
// user's edits and, on request, "TextNewLine" for Enter. See `TextPanel` for reading the text.
class TextEntry : public TextPanel {
 public:
  static constexpr int kNoLimit = -1;

  TextEntry(Panel* parent, std::string_view name);

  // Signals nothing, and heeds neither the limit nor the filters.
  void SetText(std::string_view textOrToken);
  virtual void SetText(std::u16string_view text);

  // What the user may enter.
  virtual void SetEditable(bool editable) { editable_ = editable; }
  bool IsEditable() const { return editable_ && IsEnabled(); }
  void SetMaximumCharCount(int count) { maximumCharCount_ = count; }
  int GetMaximumCharCount() const { return maximumCharCount_; }
  void SetAllowNumericInputOnly(bool numericOnly) { numericOnly_ = numericOnly; }
  void SetAllowNonAsciiCharacters(bool allow) { allowNonAscii_ = allow; }
  // At the limit: typing and pasting go on in the next control, or the oldest lines make room.
  void SetFocusNextWhenFull(bool focusNext) { focusNextWhenFull_ = focusNext; }
  void SetScrollOffOldLines(bool scrollOff) { scrollOffOldLines_ = scrollOff; }
  void SetCatchEnterKey(bool catchEnter) { catchEnter_ = catchEnter; }
  void SetSendNewLines(bool send) { sendNewLines_ = send; }

  // Look. A hidden text shows as stars and cannot be copied.
  void SetTextHidden(bool hidden);
  void SetMultiline(bool multiline);
  void SetVerticalScrollbar(bool shown);
  // When off, a text wider than the draw width ends in "...".
  void SetHorizontalScrolling(bool scrolling) { horizontalScrolling_ = scrolling; }
  void SetDrawWidth(int width) { drawWidth_ = width; }
  int GetDrawWidth() const { return drawWidth_; }
  void SetDisabledBgColor(Color color) { disabledBgColor_ = color; }
  // Makes a single-line entry just large enough for its text.
  void SetToFullWidth();

  // Editing at the cursor.
  void InsertChar(char16_t character);
  void InsertString(std::string_view textOrToken);
  void InsertString(std::u16string_view text);
  void Backspace();
  void DeleteChar();
  void DeleteSelected();
  void CutSelected();
  void CopySelected();
  void PasteFromClipboard();
  void SaveUndoState();
  void Undo();

  // The cursor. With Shift held, a move keeps or starts a selection.
  void GotoLeft();
  void GotoRight();
  void GotoUp() { GotoLineBy(-1); }
  void GotoDown() { GotoLineBy(1); }
  void GotoWordLeft();
  void GotoWordRight();
  void GotoFirstOfLine();
  void GotoEndOfLine();
  void GotoTextStart();
  void GotoTextEnd();
  void MoveCursor(int line, int x);
  int GetCursorLine() const;
  int GetCurrentLineStart() const { return GetShownLine(GetCursorLine()).begin; }
  int GetCurrentLineEnd() const { return GetShownLine(GetCursorLine()).end; }

  void SelectAllText(bool resetCursor);
  void SelectNoText();
  void SelectAllOnFirstFocus(bool selectAll) { selectAllOnFocus_ = selectAll; }

  // Panel:
  const ClassMessageMap& GetMessageMap() const override;
  bool RequestInfo(KeyValues& request) override;
  Color GetBgColor() const override { return IsEnabled() ? Panel::GetBgColor() : disabledBgColor_; }
  void OnSetFocus() override;
  void OnSizeChanged(int wide, int tall) override;
  void ApplySettings(const KeyValues& settings) override;
  void GetSettings(KeyValues& settings) override;
  std::string GetDescription() const override;

 protected:
  virtual void OnSetText(std::u16string_view text) { SetText(text); }
  virtual void OnSetState(int state);
  virtual void FireTextChanged();

  // TextPanel:
  bool IsWrapped() const override { return multiline_ && !textHidden_; }
  int GetYStart() const override;
  int GetFirstVisibleLine() const override;
  int LeftEdgeAt(int) const override { return kLeftMargin + GetPixelOffset(); }
  int GetLineWidthLimit() const override;
  char16_t ShownCharacterAt(int index) const override;
  Color TextColorAt(int index) const override;
  Color GetSelectionBgColor() const override;
  TextRange GetShownLine(int line) const override;
  void MoveCursorToMouse() override;
  void FillEditMenu(Menu& menu) override;
  KeyResult HandleControlKey(KeyCode code) override;
  KeyResult HandlePlainKey(KeyCode code) override;

  // Panel:
  void ApplySchemeSettings(IScheme& scheme) override;
  void PerformLayout() override;
  void PaintBackground() override;
  void PaintBorder() override;
  void OnSelectionPress() override;
  void OnMouseWheeled(int delta) override;
  void OnKeyDone(int cursorBefore) override;
  void OnKeyTyped(char16_t character) override;
  void OnKeyFocusTicked() override;
  void OnKillFocus() override;

 private:
  // The line that a cursor between two wrapped lines stands on.
  enum class Side { kLineStart, kLineEnd };

  // Editing.
  bool PassesFilters(char16_t character) const;
  bool MakeRoom();
  bool Store(char16_t character);
  bool IsFull() const { return GetTextLength() == maximumCharCount_; }
  bool HasSelectedText() const;
  void TypeOverSelection(char16_t character);
  void Erase(TextRange range);
  void ReplaceSelectionWithClipboard();
  bool PasteIntoNextField(std::u16string_view rest);
  void FinishClipboardOperation();
  void ReportChange();

  // Keys and the cursor.
  void HandleEnter(bool insertNewline);
  void SelectCheck();
  void Goto(int index, Side side = Side::kLineStart);
  void GotoLineBy(int lines);
  void GotoPageBy(int pages);
  Side SideInLine(int line, int index) const;
  // A step never parts the two units of one character.
  int IndexBefore(int index) const;
  int IndexAfter(int index) const;
  Point GetCursorPosition() const { return PositionInLine(GetCursorLine(), cursorIndex_); }

  // The view.
  void ShowCursor();
  void ResetCursorBlink();
  bool ScrollsSideways() const { return horizontalScrolling_ && !multiline_; }
  int FindLeftmostStart() const;
  void ScrollToCursor();
  void ScrollLeft();
  void ScrollRight();
  void ScrollLeftForResize();
  void ScrollBy(int lines);
  void MoveScrollBar(int wheelSteps) { ScrollBy(-kLinesPerWheelStep * wheelSteps); }
  void LayoutVerticalScrollBarSlider();
  int FindEllipsisStart() const;
  void DrawCutLine();
  void DrawCursor();

  std::u16string undoText_;
  int undoCursorIndex_ = 0;
  Side cursorSide_ = Side::kLineStart;
  int maximumCharCount_ = kNoLimit;
  int firstVisibleLine_ = 0;  // Unless there is a scroll bar.
  int firstVisibleIndex_ = 0;
  int drawWidth_ = 0;
  std::int64_t nextBlinkMillis_ = 0;
  ScrollBar* scrollBar_ = nullptr;  // Owned by this panel; made on first use.
  IBorder* focusBorder_ = nullptr;  // Owned by the scheme.
  Color cursorColor_;
  Color disabledFgColor_;
  Color disabledBgColor_;
  Color unfocusedSelectionBgColor_;
  bool editable_ = true;
  bool multiline_ = false;
  bool textHidden_ = false;
  bool horizontalScrolling_ = true;
  bool numericOnly_ = false;
  bool allowNonAscii_ = false;
  bool focusNextWhenFull_ = false;
  bool scrollOffOldLines_ = false;
  bool catchEnter_ = false;
  bool sendNewLines_ = false;
  bool selectAllOnFocus_ = false;
  bool keepCursorOnFocus_ = false;  // The focus is coming by a click, or from the edit menu.
  bool changeUnreported_ = false;
  bool pasting_ = false;
  bool blinkedOff_ = false;
};

}  // namespace skarl2
