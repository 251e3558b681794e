#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Text as it crosses our libraries: narrow text is UTF-8, wide text is UTF-16. Nothing here depends
// on the locale.
namespace text {

// Ill-formed sequences become U+FFFD.
std::u16string ToWide(std::string_view narrow);
std::string ToNarrow(std::u16string_view wide);

// The number of characters in UTF-8 text.
std::size_t CountCharacters(std::string_view narrow);

// The longest start of the text that fits in `maxBytes` and ends between two characters.
std::string_view Truncate(std::string_view narrow, std::size_t maxBytes);

// Case folding for keys, tokens and paths: only A to Z have a case.
constexpr char ToLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
std::string ToLower(std::string_view narrow);
int CompareNoCase(std::string_view a, std::string_view b);
bool EqualsNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view narrow, std::string_view prefix);
bool EndsWithNoCase(std::string_view narrow, std::string_view suffix);

// The classes of ASCII; a byte of a longer character is in neither.
constexpr bool IsLetterOrDigit(char c) {
  return (ToLower(c) >= 'a' && ToLower(c) <= 'z') || (c >= '0' && c <= '9');
}
constexpr bool IsControlCharacter(unsigned char c) {
  return c < ' ' || c == '\x7F';
}

// Orders the keys of a map without regard to case.
struct LessNoCase {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return CompareNoCase(a, b) < 0; }
};

// The text without white space at either end.
std::string_view Trim(std::string_view narrow);

// The pieces between separators, empty ones included.
std::vector<std::string_view> Split(std::string_view narrow, char separator);

std::string ReplaceAll(std::string_view narrow, std::string_view from, std::string_view to);

// The decimal number at the start of the text, after any white space; 0 when there is none. An int
// that is out of range saturates.
int ParseInt(std::string_view narrow);
double ParseDouble(std::string_view narrow);

// printf into a string of any length.
[[gnu::format(printf, 1, 2)]] std::string Format(const char* format, ...);
[[gnu::format(printf, 1, 0)]] std::string FormatList(const char* format, va_list arguments);

}  // namespace text
