#pragma once

#include <optional>
#include <string_view>

#include "Interfaces/runtime/Geometry.h"

namespace skarl2 {

// Where content sits in a panel, row by row.
// clang-format off
enum class ContentAlignment {
  kNorthWest, kNorth,  kNorthEast,
  kWest,      kCenter, kEast,
  kSouthWest, kSouth,  kSouthEast,
};
// clang-format on

// From and to the words of layout files, such as "north-west".
std::optional<ContentAlignment> ParseContentAlignment(std::string_view word);
std::string_view ContentAlignmentWord(ContentAlignment alignment);

// The top left corner of content of that size within an area.
Point Align(ContentAlignment alignment, Size content, Size area);

}  // namespace skarl2
