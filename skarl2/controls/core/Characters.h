#pragma once

// The classes of a UTF-16 unit, the same in every locale.
namespace skarl2 {

constexpr bool IsSpace(char16_t c) {
  return c == u' ' || (c >= u'\t' && c <= u'\r');
}

// The blank, and everything with a visible form.
constexpr bool IsPrintable(char16_t c) {
  return c >= u' ' && (c < u'\x7F' || c >= u'\xA0');
}

// The second unit of a character that takes two.
constexpr bool IsSecondOfPair(char16_t c) {
  return c >= 0xDC00 && c <= 0xDFFF;
}

bool IsLetterOrDigit(char16_t c);
char16_t ToLower(char16_t c);

}  // namespace skarl2
