#pragma once

#include <memory>
#include <vector>

#include "Interfaces/runtime/Handles.h"
#include "host/runtime/drawing/Font.h"

namespace skarl2::runtime {

// Most text is made of these, none of which is a control character or half of a pair.
constexpr bool IsPlainAscii(char16_t character) {
  return character >= u' ' && character < u'\x7f';
}

// The fonts of all schemes by handle, and their measures as panels see them.
class FontTable {
 public:
  FontHandle Add(const FontStyle& style);
  // Null for none.
  Font* Find(FontHandle font);

  int GetTall(FontHandle font);
  // A surrogate pair has the width of its second half, which is the same for all pairs.
  int GetWidth(FontHandle font, char16_t character);
  // Gives every character of every font the same cell, so that tests can reckon with geometry.
  void UseFixedWidth(bool fixed) { fixedWidth_ = fixed; }

 private:
  std::vector<std::unique_ptr<Font>> fonts_;
  bool fixedWidth_ = false;
};

}  // namespace skarl2::runtime
