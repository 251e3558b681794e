/*
 * Stores the text and keeps its formats and line breaks in step as it is replaced, extended at the
 * end or cut at the front. A change of format is recorded at the current end of the text, so it
 * must be made before the text it is for. InsertAutoURLString builds on both to mark addresses as
 * clickable spans. A click comes back as an index in OnClickPanel, which reads the span from
 * there, signals it and hands it to OnTextClicked.
 */
#include "skarl2/controls/text/RichText.h"

#include <algorithm>
#include <functional>

#include "Interfaces/Text.h"
#include "skarl2/controls/core/Characters.h"
#include "skarl2/controls/core/Messages.h"
#include "skarl2/controls/core/OpenAddress.h"

// The content: text, formats, addresses and settings.
namespace skarl2 {
namespace {

constexpr std::size_t kMaxReportedLength = 511;
constexpr std::size_t kMaxSignalledLength = 1023;
constexpr int kMaxIndent = 255;
constexpr int kNoLimit = -1;

bool StartsWithAddress(std::string_view text) {
  constexpr std::string_view kWeb = "www.";
  if (text::StartsWithNoCase(text, kWeb)) return text.find('.', kWeb.size() + 1) != text.npos;
  constexpr std::string_view kPrefixes[] = {"http://", "ftp://", "mailto:", "\\\\"};
  return std::ranges::any_of(
      kPrefixes, [text](std::string_view prefix) { return text::StartsWithNoCase(text, prefix); });
}

struct Segment {
  std::string_view text;
  bool isAddress = false;
};

// The address that the text starts with, or else the plain text before its first address.
Segment ScanForURL(std::string_view text) {
  std::size_t end = 0;
  const bool isAddress = StartsWithAddress(text);
  if (isAddress) {
    while (end < text.size() && !IsSpace(static_cast<unsigned char>(text[end])))
      ++end;
  } else {
    while (end < text.size() && !StartsWithAddress(text.substr(end)))
      ++end;
  }
  return {text.substr(0, end), isAddress};
}

}  // namespace

RichText::RichText(Panel* parent, std::string_view name)
    : TextPanel(parent, name), scrollBar_(CreateScrollBar()) {
  AddActionSignalTarget(this);
}

const ClassMessageMap& RichText::GetMessageMap() const {
  static const ClassMessageMap& map =
      DefineMessageMap("RichText", Panel::GetMessageMap(),
                       {
                           {msg::kDoCutSelected, &RichText::CutSelected},
                           {msg::kDoCopySelected, &RichText::CopySelected},
                           {msg::kSetText, &RichText::OnSetText, key::kText},
                           {msg::kScrollBarSliderMoved, &RichText::OnSliderMoved},
                           {msg::kClickPanel, &RichText::OnClickPanel, key::kIndex},
                       });
  return map;
}

bool RichText::RequestInfo(KeyValues& request) {
  if (!text::EqualsNoCase(request.GetName(), "GetText")) return Panel::RequestInfo(request);
  request.SetWString("text", text_.substr(0, kMaxReportedLength));
  return true;
}

void RichText::ApplySettings(const KeyValues& settings) {
  Panel::ApplySettings(settings);
  // Settings without "maxchars" lift the limit, even the default of 65536.
  SetMaximumCharCount(settings.GetInt("maxchars", kNoLimit));
  if (std::string text = settings.GetString("text"); !text.empty()) {
    // Kept before localisation, so GetSettings writes back the token and not its translation. An
    // empty value leaves the present text alone.
    settingsText_ = std::move(text);
    SetText(settingsText_);
  }
}

void RichText::GetSettings(KeyValues& settings) {
  Panel::GetSettings(settings);
  settings.SetInt("maxchars", maximumCharCount_);
  if (!settingsText_.empty()) settings.SetString("text", settingsText_);
}

std::string RichText::GetDescription() const {
  return Panel::GetDescription() + ", string text";
}

void RichText::SetText(std::string_view textOrToken) {
  SetText(Localize(textOrToken));
}

void RichText::SetText(std::u16string_view text) {
  text_ = text;
  formats_ = FormatStream({.color = GetFgColor()});
  ResetLineBreaks();
  GotoTextStart();
  // An empty text has no start to hold the view at, so a cleared log goes on following its end.
  if (text_.empty()) scrollGoal_ = ScrollGoal::kNone;
  SelectNone();
}

std::u16string RichText::GetText(int offset) const {
  if (offset < 0 || offset > GetTextLength()) return {};
  return std::u16string(TextOf({offset, GetTextLength()}));
}

void RichText::SetFgColor(Color color) {
  Panel::SetFgColor(color);
  if (formats_.IsUniform() && formats_.Last().color == Color{}) {
    TextFormat format = formats_.Last();
    format.color = color;
    formats_ = FormatStream(format);
  }
}

void RichText::InsertString(std::string_view textOrToken) {
  InsertString(Localize(textOrToken));
}

void RichText::InsertString(std::u16string_view text) {
  // Has to run before the text grows, while its length is still the place where the new text
  // begins.
  ResetLineBreaks(GetTextLength());
  // A copy when the text is our own, which grows and moves meanwhile.
  std::u16string own;
  if (std::less_equal<>()(text_.data(), text.data()) &&
      std::less<>()(text.data(), text_.data() + text_.size())) {
    own = text;
    text = own;
  }
  // In runs without a carriage return, each of which fits before the front must go.
  while (!text.empty()) {
    if (text.front() == u'\r') {
      text.remove_prefix(1);
      continue;
    }
    std::size_t run = std::min(text.find(u'\r'), text.size());
    if (maximumCharCount_ > 0) {
      // With a limit of 100, a text of 98 and 10 characters to add, the first run is 3 long and
      // brings the length to 101. The next pass drops 50 from the front and appends the other 7,
      // which leaves 58.
      if (GetTextLength() > maximumCharCount_) TruncateFront();
      run = std::min(run, static_cast<std::size_t>(maximumCharCount_ + 1 - GetTextLength()));
    }
    text_.append(text.substr(0, run));
    text.remove_prefix(run);
  }
  InvalidateView();
}

void RichText::TruncateFront() {
  // Half of a limit of 1 rounds to 0, and dropping nothing would leave InsertString with runs of
  // length 0 and a loop without end.
  const int dropped = std::max(maximumCharCount_ / 2, 1);
  text_.erase(0, static_cast<std::size_t>(dropped));
  formats_.DropFront(dropped);
  ResetLineBreaks();
  const auto moveBack = [dropped](int& index) { index = std::max(index - dropped, 0); };
  moveBack(cursorIndex_);
  moveBack(selectionEnd_);
  // The marker for no anchor isn't an index and must stay as it is, or it would turn into a place
  // in the text.
  if (selectionAnchor_ != kNoAnchor) moveBack(selectionAnchor_);
}

void RichText::InsertColorChange(Color color) {
  TextFormat format = formats_.Last();
  format.color = color;
  formats_.Append(GetTextLength(), format);
}

void RichText::InsertIndentChange(int pixels) {
  TextFormat format = formats_.Last();
  format.indent = std::clamp(pixels, 0, kMaxIndent);
  formats_.Append(GetTextLength(), format);
}

void RichText::InsertClickableChange(bool clickable) {
  TextFormat format = formats_.Last();
  format.clickable = clickable;
  formats_.Append(GetTextLength(), format);
}

void RichText::InsertAutoURLString(std::string_view text, Color linkColor, Color normalColor) {
  InsertColorChange(normalColor);
  while (!text.empty()) {
    const Segment segment = ScanForURL(text);
    text.remove_prefix(segment.text.size());
    if (segment.isAddress) {
      InsertClickableTextStart();
      InsertColorChange(linkColor);
      InsertString(segment.text);
      InsertColorChange(normalColor);
      InsertClickableTextEnd();
    } else {
      InsertString(segment.text);
    }
  }
}

void RichText::OnClickPanel(int index) {
  if (index < 0 || index >= GetTextLength()) return;
  int end = index;
  // Goes by character and not by record, so a change of colour inside the span doesn't end it.
  while (end < GetTextLength() && formats_.At(end).clickable)
    ++end;
  const std::u16string span(TextOf({index, end}));
  // Only the signal is cut to 1023 characters; OnTextClicked gets the whole span.
  PostActionSignal(MakeKeyValues("TextClicked", "text", span.substr(0, kMaxSignalledLength)));
  OnTextClicked(span);
}

void RichText::OnTextClicked(std::u16string_view text) {
  // A text may come from anyone, so it gets no way to give the client commands.
  const std::string address = text::ToNarrow(text);
  if (!text::StartsWithNoCase(text::Trim(address), "tovek:")) OpenAddress(address);
}

}  // namespace skarl2
