#pragma once

#include <optional>
#include <string_view>

#include "skarl2/controls/data/CharacterSet.h"

namespace skarl2 {

inline constexpr CharacterSet kDefaultBreakSet("{}()':");
inline constexpr CharacterSet kBreakSetWithoutColon("{}()'");

// Both views point into the parsed text.
struct ParsedToken {
  std::string_view text;
  std::string_view rest;  // Where the next token is looked for.
  bool quoted = false;
};

// The first token of a text: a quoted string (which has no escapes), one character of `breaks`, or
// a bare word. Blanks, control characters, bytes outside ASCII and both kinds of C++ comment
// separate tokens. Nothing at the end of the text.
std::optional<ParsedToken> ParseToken(std::string_view text,
                                      const CharacterSet& breaks = kDefaultBreakSet);

}  // namespace skarl2
