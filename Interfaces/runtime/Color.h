#pragma once

#include <cstdint>

namespace skarl2 {

// Red, green, blue and opacity. The default is fully transparent.
struct Color {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;

  friend constexpr bool operator==(Color, Color) = default;
};

}  // namespace skarl2
