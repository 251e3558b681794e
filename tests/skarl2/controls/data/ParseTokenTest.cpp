/*
 * Joins the tokens that ParseToken cuts from a text, each call going on from the rest the last one
 * left, so a test compares one string.
 */
#include <gtest/gtest.h>

#include "skarl2/controls/data/ParseToken.h"

namespace skarl2 {
namespace {

std::string Tokens(std::string_view text, const CharacterSet& breaks = kDefaultBreakSet) {
  std::string tokens;
  for (auto token = ParseToken(text, breaks); token; token = ParseToken(token->rest, breaks)) {
    tokens.append(token->quoted ? "q:" : "").append(token->text).append("|");
  }
  return tokens;
}

TEST(ParseTokenTest, SplitsWordsQuotesAndBreaks) {
  // A byte that is not valid UTF-8 parts a bare word but stays inside quotes, where a backslash is
  // plain text.
  const std::pair<const char*, const char*> kCases[] = {
      {"  key = \"two words\" // comment", "key|=|q:two words|"},
      {"a:b(c)", "a|:|b|(|c|)|"},
      {"/a /*/ x */ b // c\n d /* open", "/a|b|d|"},
      {"x\xe9y \"x\xe9\\\" \"\" \"open", "x|y|q:x\xe9\\|q:|q:open|"},
  };
  for (const auto& [text, tokens] : kCases) {
    EXPECT_EQ(Tokens(text), tokens);
  }
  EXPECT_EQ(Tokens("a:b", kBreakSetWithoutColon), "a:b|");
}

}  // namespace
}  // namespace skarl2
