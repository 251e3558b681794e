/*
 * Inserted and pasted characters go through Store, which filters them, makes room and moves the
 * cursor, while the delete and cut methods go through Erase. Both only set changeUnreported_;
 * ReportChange or FireTextChanged later sends one signal for the whole edit. There is a single
 * undo state, so it is saved once before an edit and not for each character. SetText stands apart:
 * it replaces everything, skips the filters and the limit and signals nothing.
 */
#include "skarl2/controls/text/TextEntry.h"

#include <algorithm>
#include <utility>

#include "Interfaces/Text.h"
#include "skarl2/controls/core/Characters.h"
#include "skarl2/controls/core/Messages.h"

// The entry's text: its settings, editing, the clipboard and undo.
namespace skarl2 {
namespace {

constexpr std::size_t kMaxReportedLength = 254;
constexpr char16_t kLastAscii = 127;

void PlayWarning() {
  GetSurface()->PlaySound("Resource\\warning.wav");
}

}  // namespace

TextEntry::TextEntry(Panel* parent, std::string_view name) : TextPanel(parent, name) {
  ResetCursorBlink();
}

const ClassMessageMap& TextEntry::GetMessageMap() const {
  static const ClassMessageMap& map =
      DefineMessageMap("TextEntry", Panel::GetMessageMap(),
                       {
                           {msg::kDoCutSelected, &TextEntry::CutSelected},
                           {msg::kDoCopySelected, &TextEntry::CopySelected},
                           {msg::kDoPaste, &TextEntry::ReplaceSelectionWithClipboard},
                           {msg::kSetText, &TextEntry::OnSetText, key::kText},
                           {msg::kScrollBarSliderMoved, &TextEntry::Repaint},
                           {msg::kSetState, &TextEntry::OnSetState, key::kState},
                       });
  return map;
}

bool TextEntry::RequestInfo(KeyValues& request) {
  if (text::EqualsNoCase(request.GetName(), "GetText")) {
    request.SetWString("text", text_.substr(0, kMaxReportedLength));
    return true;
  }
  if (text::EqualsNoCase(request.GetName(), "GetState")) {
    request.SetInt("state", text::ParseInt(GetText()));
    return true;
  }
  return Panel::RequestInfo(request);
}

void TextEntry::ApplySettings(const KeyValues& settings) {
  Panel::ApplySettings(settings);
  SetTextHidden(settings.GetBool("textHidden"));
  SetEditable(settings.GetBool("editable", true));
  SetMaximumCharCount(settings.GetInt("maxchars", kNoLimit));
  SetAllowNumericInputOnly(settings.GetBool("NumericInputOnly"));
  SetAllowNonAsciiCharacters(settings.GetBool("unicode"));
}

void TextEntry::GetSettings(KeyValues& settings) {
  Panel::GetSettings(settings);
  SetKeys(settings, "textHidden", textHidden_, "editable", IsEditable(), "maxchars",
          maximumCharCount_, "NumericInputOnly", numericOnly_, "unicode", allowNonAscii_);
}

std::string TextEntry::GetDescription() const {
  return Panel::GetDescription() +
         ", bool textHidden, bool editable, bool unicode, bool NumericInputOnly, int maxchars";
}

void TextEntry::SetText(std::string_view textOrToken) {
  SetText(Localize(textOrToken));
}

void TextEntry::SetText(std::u16string_view text) {
  text_ = text;
  std::erase(text_, u'\r');
  ResetLineBreaks();
  GotoTextStart();
  SelectNone();
  // Saved after the change, so Undo comes back to this text and not to the one before it.
  SaveUndoState();
  changeUnreported_ = false;
  InvalidateLayout();
}

void TextEntry::OnSetState(int state) {
  SetText(std::to_string(state));
}

void TextEntry::FireTextChanged() {
  PostActionSignal(MakeKeyValues(msg::kTextChanged));
  changeUnreported_ = false;
  InvalidateLayout();
}

void TextEntry::ReportChange() {
  if (changeUnreported_) FireTextChanged();
}

bool TextEntry::PassesFilters(char16_t character) const {
  if (character == u'\r' || character == u'\t' || character == u'\0') return false;
  if (character == u'\n' && !multiline_) return false;
  // Digits and the point pass. A minus sign is refused with the warning sound, and so is a line
  // end in a multiline entry.
  if (numericOnly_ && character != u'.' && (character < u'0' || character > u'9')) {
    PlayWarning();
    return false;
  }
  return allowNonAscii_ || character <= kLastAscii;
}

// False when the limit leaves no room for another character.
bool TextEntry::MakeRoom() {
  // A negative limit means none, while 0 admits no character at all, even when old lines may
  // scroll off.
  if (maximumCharCount_ < 0 || GetTextLength() < maximumCharCount_) return true;
  if (!scrollOffOldLines_ || !multiline_ || maximumCharCount_ == 0) return false;

  const int keptLine = GetLines().FindLine(GetTextLength() - maximumCharCount_) + 1;
  if (keptLine == GetNumLines()) return false;
  const int dropped = GetLines().GetLine(keptLine).begin;
  text_.erase(0, static_cast<std::size_t>(dropped));
  ResetLineBreaks();
  cursorIndex_ = std::max(cursorIndex_ - dropped, 0);
  if (std::min(selectionAnchor_, selectionEnd_) > dropped) {
    SetSelection(selectionAnchor_ - dropped, selectionEnd_ - dropped);
  } else {
    SelectNone();
  }
  return true;
}

// Inserts a character without bringing the view up to date. False when it is refused.
bool TextEntry::Store(char16_t character) {
  if (!PassesFilters(character)) return false;
  if (!MakeRoom()) {
    PlayWarning();
    return false;
  }
  if (scrollOffOldLines_) cursorIndex_ = GetTextLength();
  text_.insert(static_cast<std::size_t>(cursorIndex_), 1, character);
  ResetLineBreaks(cursorIndex_);
  ++cursorIndex_;
  cursorSide_ = Side::kLineStart;
  changeUnreported_ = true;
  if (focusNextWhenFull_ && IsFull()) RequestFocusNext();
  return true;
}

void TextEntry::InsertChar(char16_t character) {
  if (Store(character)) ShowCursor();
}

void TextEntry::InsertString(std::string_view textOrToken) {
  InsertString(Localize(textOrToken));
}

void TextEntry::InsertString(std::u16string_view text) {
  // One undo state covers the whole string. A character that Store refuses is left out and the
  // rest still goes in.
  SaveUndoState();
  // A copy, since the text may be our own.
  for (const char16_t character : std::u16string(text))
    Store(character);
  ShowCursor();
  ReportChange();
}

bool TextEntry::HasSelectedText() const {
  return GetSelectedRange().value_or(TextRange{}).Length() > 0;
}

void TextEntry::Erase(TextRange range) {
  // Returning here for an empty range keeps the one undo state from being overwritten by a
  // deletion that deletes nothing.
  if (!IsEditable() || range.Length() == 0) return;
  SaveUndoState();
  text_.erase(static_cast<std::size_t>(range.begin), static_cast<std::size_t>(range.Length()));
  ResetLineBreaks(range.begin);
  changeUnreported_ = true;
  cursorIndex_ = range.begin;
  cursorSide_ = Side::kLineStart;
  SelectNone();
  ShowCursor();
}

void TextEntry::Backspace() {
  // Brings some text back into view when the cursor has reached the left edge.
  constexpr int kCharactersToScrollBack = 6;
  if (IsEditable() && cursorIndex_ == firstVisibleIndex_) {
    // From 20 the view goes back to 14, and from 4 to 0.
    firstVisibleIndex_ = std::max(firstVisibleIndex_ - kCharactersToScrollBack, 0);
  }
  Erase({IndexBefore(cursorIndex_), cursorIndex_});
}

void TextEntry::DeleteChar() {
  Erase(HasSelectedText() ? *GetSelectedRange()
                          : TextRange{cursorIndex_, IndexAfter(cursorIndex_)});
}

void TextEntry::DeleteSelected() {
  if (HasSelectedText()) {
    Erase(*GetSelectedRange());
  } else {
    SelectNone();
  }
}

void TextEntry::SaveUndoState() {
  undoText_ = text_;
  undoCursorIndex_ = cursorIndex_;
}

void TextEntry::Undo() {
  if (!IsEditable()) return;
  text_ = undoText_;
  cursorIndex_ = undoCursorIndex_;
  ResetLineBreaks();
  InvalidateLayout();
  SelectNone();
  ShowCursor();
}

void TextEntry::CopySelected() {
  if (textHidden_) return;
  CopySelectionToClipboard();
  FinishClipboardOperation();
}

void TextEntry::CutSelected() {
  CopySelected();
  // Erase refuses when the entry isn't editable, so the cut is then only a copy.
  DeleteSelected();
  // CopySelected has already reported, before the deletion, so the change needs this second call.
  // It also takes back the focus for hidden text, where CopySelected returns at once.
  FinishClipboardOperation();
}

void TextEntry::ReplaceSelectionWithClipboard() {
  DeleteSelected();
  PasteFromClipboard();
  // For a deletion followed by no paste, as with an empty clipboard. After a paste the change is
  // already reported.
  ReportChange();
}

void TextEntry::PasteFromClipboard() {
  // A paste that runs on from field to field may come round to this one again.
  if (!IsEditable() || pasting_) return;
  const std::u16string clipboard = GetSystem()->GetClipboardWideText();
  std::u16string_view rest = clipboard;
  if (!focusNextWhenFull_ && maximumCharCount_ > 0) {
    // With a limit of 10, at most 11 characters are tried. In an empty entry the one past the
    // limit can still reach MakeRoom, which refuses it or drops old lines.
    rest = rest.substr(0, static_cast<std::size_t>(maximumCharCount_) + 1);
  }
  if (rest.empty()) return;

  SaveUndoState();
  // Stops when the entry is full only if the focus moves on; otherwise refused characters are used
  // up and nothing is left over.
  for (; !rest.empty() && !(focusNextWhenFull_ && IsFull()); rest.remove_prefix(1)) {
    Store(rest.front());
  }
  ShowCursor();
  const bool passedOn = !rest.empty() && PasteIntoNextField(rest);
  // PasteIntoNextField puts the rest on the clipboard for the next field to read, so the full
  // contents go back only after it. With room for 5, "12345678" leaves "678" for the next field.
  if (!rest.empty()) GetSystem()->SetClipboardWideText(clipboard);
  FireTextChanged();
  // After a paste that was passed on, this would pull the focus back from the field that took the
  // rest.
  if (!passedOn) FinishClipboardOperation();
}

bool TextEntry::PasteIntoNextField(std::u16string_view rest) {
  RequestFocusNext();
  const RuntimePanel next = GetPanelTree()->GetCurrentKeyFocus(GetRuntimeParent());
  if (next == kNoPanel || next == GetRuntimePanel()) return false;
  GetSystem()->SetClipboardWideText(rest);
  KeyValues message(msg::kDoPaste);
  pasting_ = true;
  GetPanelTree()->SendMessage(next, message, GetRuntimePanel());
  pasting_ = false;
  return true;
}

// Takes the focus back from the edit menu.
void TextEntry::FinishClipboardOperation() {
  keepCursorOnFocus_ = true;
  RequestFocus();
  ReportChange();
}

}  // namespace skarl2
