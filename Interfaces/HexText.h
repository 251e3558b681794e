#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

#include "Interfaces/Text.h"

namespace text {

// The hexadecimal number at the start of the text, after any white space and "0x".
inline std::optional<std::uint32_t> ParseHex(std::string_view narrow) {
  constexpr std::string_view kPrefix = "0x";
  constexpr int kBase = 16;
  std::string_view digits = Trim(narrow);
  if (StartsWithNoCase(digits, kPrefix)) digits.remove_prefix(kPrefix.size());
  std::uint32_t value = 0;
  const bool parsed = std::from_chars(digits.begin(), digits.end(), value, kBase).ec == std::errc();
  return parsed ? std::optional(value) : std::nullopt;
}

}  // namespace text
