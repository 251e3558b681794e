/*
 * Classifies and lower-cases single UTF-16 units through the C library, under one fixed locale
 * instead of the process's own.
 */
#include "skarl2/controls/core/Characters.h"

#include <clocale>
#include <cwctype>

namespace skarl2 {

namespace {

locale_t UnicodeLocale() {
  static const locale_t locale = [] {
    const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    // Without C.UTF-8 the plain C locale serves.
    return unicode ? unicode : newlocale(LC_CTYPE_MASK, "C", nullptr);
  }();
  return locale;
}

}  // namespace

bool IsLetterOrDigit(char16_t c) {
  return iswalnum_l(c, UnicodeLocale()) != 0;
}

char16_t ToLower(char16_t c) {
  return static_cast<char16_t>(towlower_l(c, UnicodeLocale()));
}

}  // namespace skarl2
