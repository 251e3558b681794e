/*
 * Converts between alignment words, the enum and pixel offsets. All three rest on the enum's
 * numbering, row by row from the top left.
 */
#include "skarl2/controls/core/ContentAlignment.h"

#include <array>

#include "Interfaces/Text.h"

namespace skarl2 {

namespace {

constexpr int kColumns = 3;
// Indexed by the enum's value, so the order must match its declaration.
constexpr std::array<std::string_view, 9> kWords = {
    "north-west", "north",      "north-east", "west",       "center",
    "east",       "south-west", "south",      "south-east",
};

}  // namespace

std::optional<ContentAlignment> ParseContentAlignment(std::string_view word) {
  for (std::size_t i = 0; i < kWords.size(); ++i) {
    if (text::EqualsNoCase(word, kWords[i])) return static_cast<ContentAlignment>(i);
  }
  return std::nullopt;
}

std::string_view ContentAlignmentWord(ContentAlignment alignment) {
  const auto index = static_cast<std::size_t>(alignment);
  // A value outside the enum reads as "west".
  return index < kWords.size() ? kWords[index] : "west";
}

Point Align(ContentAlignment alignment, Size content, Size area) {
  // Each column and each row moves the content by half of the spare room.
  const int column = static_cast<int>(alignment) % kColumns;
  const int row = static_cast<int>(alignment) / kColumns;
  // For kSouth (7), column 1 and row 2 put 20x10 content in a 100x40 area at (40, 30).
  return {(area.wide - content.wide) * column / 2, (area.tall - content.tall) * row / 2};
}

}  // namespace skarl2
