#include "Common/Misc/config/GetTokens.h"

#include <algorithm>

#include "Common/Inc/Assert.h"
#include "Common/Inc/Exceptions.h"

namespace common {

std::optional<std::string> GetNextToken(std::string_view& input, const char* separators,
                                        const char* quotes) {
  RequirePreCondition(separators, "non-null pszWhitespaceDelimeterChars",
                      "pszWhitespaceDelimeterChars");
  RequirePreCondition(quotes, "non-null pszQuoteDelimeterChars", "pszQuoteDelimeterChars");

  const std::string_view whole = input;
  SkipCharacters(input, separators);
  if (input.empty()) return std::nullopt;

  if (std::string_view(quotes).find(input.front()) != std::string_view::npos) {
    const std::size_t close = input.find(input.front(), 1);
    if (close == input.npos)
      throw CGetTokensException("Missing end-quote in: " + std::string(whole));
    std::string token(input.substr(1, close - 1));
    input.remove_prefix(close + 1);
    return token;
  }
  std::string token(input.substr(0, input.find_first_of(std::string(separators) + quotes)));
  input.remove_prefix(token.size());
  return token;
}

std::vector<std::string> GetTokens(std::string_view input, const char* separators,
                                   const char* quotes) {
  std::vector<std::string> tokens;
  while (auto token = GetNextToken(input, separators, quotes))
    tokens.push_back(std::move(*token));
  return tokens;
}

bool SkipCharacters(std::string_view& input, std::string_view characters) {
  const std::size_t count = std::min(input.find_first_not_of(characters), input.size());
  input.remove_prefix(count);
  return count > 0;
}

}  // namespace common
