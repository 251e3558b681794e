#include "skarl2/controls/data/ParseToken.h"

#include <algorithm>

namespace skarl2 {
namespace {

bool IsSeparator(char c) {
  return !IsAscii(c) || c <= ' ';
}

// What follows the first `mark`; empty when there is none.
std::string_view After(std::string_view text, std::string_view mark) {
  const std::size_t found = text.find(mark);
  return text.substr(found == std::string_view::npos ? text.size() : found + mark.size());
}

std::string_view SkipToToken(std::string_view text) {
  constexpr std::size_t kCommentMarkLength = 2;
  while (!text.empty() && text.front() != '\0') {
    if (IsSeparator(text.front())) {
      text.remove_prefix(1);
    } else if (text.starts_with("//")) {
      text = After(text, "\n");
    } else if (text.starts_with("/*")) {
      text = After(text.substr(kCommentMarkLength), "*/");
    } else {
      return text;
    }
  }
  return {};
}

}  // namespace

std::optional<ParsedToken> ParseToken(std::string_view text, const CharacterSet& breaks) {
  text = SkipToToken(text);
  if (text.empty()) return std::nullopt;
  if (text.front() == '"') {
    text.remove_prefix(1);
    return ParsedToken{text.substr(0, text.find('"')), After(text, "\""), /*quoted=*/true};
  }
  const auto endsWord = [&](char c) { return breaks.Contains(c) || IsSeparator(c); };
  const auto wordLength = std::find_if(text.begin(), text.end(), endsWord) - text.begin();
  const auto length = std::max<std::size_t>(wordLength, 1);
  return ParsedToken{text.substr(0, length), text.substr(length)};
}

}  // namespace skarl2
