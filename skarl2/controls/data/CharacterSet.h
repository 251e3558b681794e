#pragma once

#include <array>
#include <climits>
#include <string_view>

namespace skarl2 {

// A set of byte values, tested with one table lookup.
class CharacterSet {
 public:
  constexpr explicit CharacterSet(std::string_view members) {
    for (const unsigned char member : members) {
      flags_[member] = true;
    }
  }

  constexpr bool Contains(char c) const { return flags_[static_cast<unsigned char>(c)]; }

 private:
  std::array<bool, UCHAR_MAX + 1> flags_{};
};

inline constexpr CharacterSet kWhiteSpace(" \t\n\v\f\r");

constexpr bool IsAscii(char c) {
  return static_cast<unsigned char>(c) <= SCHAR_MAX;
}

}  // namespace skarl2
