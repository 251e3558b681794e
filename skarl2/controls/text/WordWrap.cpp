#include "skarl2/controls/text/WordWrap.h"

#include <algorithm>

#include "skarl2/controls/core/Characters.h"

namespace skarl2 {
namespace {

constexpr bool IsNewline(char16_t c) {
  return c == u'\n' || c == u'\r';
}

// A line keeps at least one character, so wrapping always makes progress.
int FindLineEnd(std::u16string_view text, int begin, const WordWrap::Ruler& ruler) {
  const int length = static_cast<int>(text.size());
  const int limit = ruler.GetLineWidthLimit();
  std::optional<int> wordStart;
  bool afterSpace = false;
  int width = 0;
  for (int i = begin; i < length; ++i) {
    const char16_t character = text[static_cast<std::size_t>(i)];
    if (IsNewline(character)) return i;
    // Moving down a word that follows a lone blank would only leave that blank behind.
    if (afterSpace && !IsSpace(character) && i > begin + 1) wordStart = i;
    afterSpace = IsSpace(character);
    width += ruler.CharacterWidthAt(i);
    const int cut = IsSecondOfPair(character) ? i - 1 : i;
    if (cut > begin && width + ruler.MarginsAt(i) >= limit) return wordStart.value_or(cut);
  }
  return length;
}

}  // namespace

void WordWrap::InvalidateFrom(int index) {
  staleFrom_ = std::min(staleFrom_.value_or(index), index);
}

void WordWrap::Update(std::u16string_view text, const Ruler& ruler) {
  if (!staleFrom_) return;
  // A word that got shorter may move up to the line before.
  const int firstStaleLine = std::max(FindLine(*staleFrom_ - 1) - 1, 0);
  staleFrom_.reset();
  int begin = GetLine(firstStaleLine).begin;
  lines_.resize(static_cast<std::size_t>(firstStaleLine));
  while (true) {
    const int end = FindLineEnd(text, begin, ruler);
    lines_.push_back({begin, end});
    if (end == std::ssize(text)) return;
    begin = IsNewline(text[static_cast<std::size_t>(end)]) ? end + 1 : end;
  }
}

void WordWrap::SetSingleLine(int length) {
  lines_.assign(1, {0, length});
  staleFrom_ = 0;
}

int WordWrap::FindLine(int index) const {
  const auto next = std::ranges::upper_bound(lines_, index, {}, &TextRange::begin);
  return std::max(static_cast<int>(next - lines_.begin()) - 1, 0);
}

bool WordWrap::IsWrapPoint(int index) const {
  const int line = FindLine(index);
  return line > 0 && GetLine(line - 1).end == index;
}

}  // namespace skarl2
