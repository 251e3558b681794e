/*
 * Lays out and draws a string in one font. Changes of text, font, draw width and wrapping all end
 * in OnShapeChanged, which drops the ellipsis position and recomputes the line breaks at once; the
 * ellipsis is worked out again at the next paint. Paint and GetTextSize walk the text alongside
 * the stored breaks, so a new setting that affects widths must go through OnShapeChanged too.
 * Without a font nothing is drawn and the text size is zero.
 */
#include "skarl2/controls/images/TextImage.h"

#include <algorithm>

#include "Interfaces/Text.h"
#include "skarl2/controls/core/Characters.h"
#include "skarl2/controls/core/Toolkit.h"

namespace skarl2 {

namespace {

constexpr std::size_t kMaxNarrowTextLength = 1023;
constexpr std::u16string_view kEllipsis = u"...";

// Steps from a "&" to the character that shows in its place; false when there is none.
bool StepOverAmpersand(std::u16string_view text, std::size_t& index) {
  if (text[index] != u'&') return true;
  if (!text.substr(index).starts_with(u"&&")) return false;
  ++index;
  return true;
}

}  // namespace

void TextImage::SetText(std::string_view textOrToken) {
  if (textOrToken.starts_with('#')) {
    // The wide overload leaves token_ alone, so the tie made here survives it. An unknown token
    // falls through and is shown as written, "#" included, with the tie gone.
    token_ = GetLocalize()->FindIndex(textOrToken.substr(1));
    if (token_ != StringIndex::kNone) return SetText(GetLocalize()->GetValueByIndex(token_));
  }
  SetText(text::ToWide(textOrToken).substr(0, kMaxNarrowTextLength));
}

void TextImage::SetText(std::u16string_view text) {
  text_ = text;
  OnShapeChanged();
}

std::string TextImage::GetText() const {
  return text::ToNarrow(text_);
}

std::string TextImage::GetUnlocalizedText() const {
  if (token_ == StringIndex::kNone) return GetText();
  return "#" + std::string(GetLocalize()->GetNameByIndex(token_));
}

void TextImage::SetFont(FontHandle font) {
  font_ = font;
  OnShapeChanged();
}

void TextImage::SetDrawWidth(int width) {
  drawWidth_ = width;
  OnShapeChanged();
}

void TextImage::SetWrap(bool wrap) {
  wrap_ = wrap;
  OnShapeChanged();
}

void TextImage::SetSize(int wide, int tall) {
  Image::SetSize(wide, tall);
  // The image's width is also the width to wrap or cut at, so a new size lays the text out again.
  SetDrawWidth(wide);
}

void TextImage::ResizeImageToContent() {
  const Size content = GetContentSize();
  SetSize(content.wide, content.tall);
}

void TextImage::OnShapeChanged() {
  ellipsis_.reset();
  ComputeLineBreaks();
}

int TextImage::WidthOf(char16_t character) const {
  return GetSurface()->GetCharacterWidth(font_, character);
}

void TextImage::ComputeLineBreaks() {
  lineBreaks_.clear();
  if (!wrap_ || !font_) return;

  std::size_t lineStart = 0;
  std::size_t wordStart = 0;
  int width = 0;
  // With a draw width of 50 and characters 10 wide, "ab cdef" reaches 50 at index 4. The word
  // began at 3, so the break goes to 3 and the scan goes on from 4 with a width of 10. Each break
  // moves lineStart forward, so stepping back cannot loop for ever.
  for (std::size_t i = 0; i < text_.size(); ++i) {
    const char16_t character = text_[i];
    if (character == u'\r' || character == u'\n') {
      lineStart = i + 1;
      width = 0;
      continue;
    }
    if (!IsSpace(character) && (i == 0 || IsSpace(text_[i - 1]))) wordStart = i;
    width += WidthOf(character);
    // A line keeps at least one character, even one wider than the draw width.
    if (width < drawWidth_ || i == lineStart) continue;

    // The word moves down whole, unless it began this line.
    if (wordStart > lineStart) i = wordStart;
    lineStart = i;
    lineBreaks_.push_back(i);
    width = WidthOf(text_[i]);
  }
}

std::size_t TextImage::ComputeEllipsisPosition() const {
  if (wrap_ || text_.find(u'\n') != std::u16string::npos) return text_.size();

  // With 10 for each character and a draw width of 50, "abcdefgh" gives 3: there 20 + 10 + 30 for
  // the dots first exceeds 50, and the rest of the text brings the width to 70, so it has to be
  // cut.
  const int ellipsisWidth = static_cast<int>(kEllipsis.size()) * WidthOf(u'.');
  int width = 0;
  for (std::size_t i = 0; i < text_.size(); ++i) {
    // The first character is neither replaced nor counted.
    if (text_[i] == u'\r' || !StepOverAmpersand(text_, i) || i == 0) continue;
    if (width + WidthOf(text_[i]) + ellipsisWidth > drawWidth_) {
      for (char16_t rest : std::u16string_view(text_).substr(i))
        width += WidthOf(rest);
      return width > drawWidth_ ? i : text_.size();
    }
    width += WidthOf(text_[i]);
  }
  return text_.size();
}

void TextImage::Paint() {
  if (text_.empty() || !font_) return;
  if (!ellipsis_) ellipsis_ = ComputeEllipsisPosition();
  DrawSetTextColor(GetColor());
  DrawSetTextFont(font_);

  const int lineHeight = GetSurface()->GetFontTall(font_);
  auto nextBreak = lineBreaks_.begin();
  Point pen;
  for (std::size_t i = 0; i < text_.size(); ++i) {
    if (text_[i] == u'\r' || !StepOverAmpersand(text_, i)) continue;
    if (i >= *ellipsis_) return DrawPrintText(pen.x, pen.y, kEllipsis);
    // A skipped "&" may itself begin a wrapped line, so a break behind the current index counts as
    // well.
    for (; nextBreak != lineBreaks_.end() && *nextBreak <= i; ++nextBreak)
      pen = {0, pen.y + lineHeight};

    if (text_[i] == u'\n') {
      pen = {0, pen.y + lineHeight};
    } else {
      DrawUnicodeChar(pen.x, pen.y, text_[i]);
      pen.x += WidthOf(text_[i]);
    }
  }
}

Size TextImage::GetTextSize() {
  if (!font_) return {};
  const int lineHeight = GetSurface()->GetFontTall(font_);
  Size size = {0, lineHeight};
  int lineWidth = 0;
  const auto closeLine = [&] {
    size.tall += lineHeight;
    lineWidth = 0;
  };

  auto nextBreak = lineBreaks_.begin();
  for (std::size_t i = 0; i < text_.size(); ++i) {
    if (text_[i] == u'&' && i + 1 < text_.size()) ++i;
    // A character that begins a wrapped line counts towards the line above it.
    lineWidth += GetSurface()->GetCharABCwide(font_, text_[i]).Advance();
    size.wide = std::max(size.wide, lineWidth);
    if (text_[i] == u'\n') closeLine();
    for (; nextBreak != lineBreaks_.end() && *nextBreak <= i; ++nextBreak)
      closeLine();
  }
  return size;
}

}  // namespace skarl2
