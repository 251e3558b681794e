#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "skarl2/controls/text/TextRange.h"

namespace skarl2 {

// Breaks a text into lines, and after an edit breaks again only what the edit can have moved.
// A newline belongs to neither of the lines that it parts. There is always at least one line.
class WordWrap {
 public:
  // Measures the text, in pixels.
  class Ruler {
   public:
    virtual int CharacterWidthAt(int index) const = 0;
    // A line that reaches this width, with the margins of its last character, is too long.
    virtual int GetLineWidthLimit() const = 0;
    virtual int MarginsAt(int /*index*/) const { return 0; }

   protected:
    ~Ruler() = default;
  };

  // The text, or its measures, changed from this character on.
  void InvalidateFrom(int index);
  // Brings the lines up to date; free when they are.
  void Update(std::u16string_view text, const Ruler& ruler);
  // Makes one line of the whole text.
  void SetSingleLine(int length);

  int GetLineCount() const { return static_cast<int>(lines_.size()); }
  TextRange GetLine(int line) const { return lines_[static_cast<std::size_t>(line)]; }
  // The last line that begins at or before the index.
  int FindLine(int index) const;
  // The index both ends one line and begins the next.
  bool IsWrapPoint(int index) const;

 private:
  std::vector<TextRange> lines_ = {{}};
  std::optional<int> staleFrom_;
};

}  // namespace skarl2
