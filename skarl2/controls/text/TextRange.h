#pragma once

namespace skarl2 {

// The characters of a text from `begin` up to, and without, `end`.
struct TextRange {
  int begin = 0;
  int end = 0;

  bool operator==(const TextRange&) const = default;
  constexpr int Length() const { return end - begin; }
  constexpr bool Contains(int index) const { return index >= begin && index < end; }
};

}  // namespace skarl2
