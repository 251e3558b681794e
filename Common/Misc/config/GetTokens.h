#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Splits text at separator characters. A token that begins with a quote character runs to the next
// occurrence of that character; a CGetTokensException is thrown when there is none.
namespace common {

// Takes the next token off the front of `input`; nothing when only separators are left.
std::optional<std::string> GetNextToken(std::string_view& input, const char* separators,
                                        const char* quotes);

std::vector<std::string> GetTokens(std::string_view input, const char* separators,
                                   const char* quotes);

// Takes any of `characters` off the front of `input` and tells whether there were some.
bool SkipCharacters(std::string_view& input, std::string_view characters);

}  // namespace common
