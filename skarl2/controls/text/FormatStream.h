#pragma once

#include <cstddef>
#include <vector>

#include "Interfaces/runtime/Color.h"

namespace skarl2 {

struct TextFormat {
  Color color;
  int indent = 0;
  bool clickable = false;

  bool operator==(const TextFormat&) const = default;
};

// The formats of a text that grows at its end. Each holds until the next begins.
class FormatStream {
 public:
  explicit FormatStream(TextFormat format = {}) : records_{{0, format}} {}

  const TextFormat& At(int index) const {
    return records_[IsInLastFound(index) ? lastFound_ : FindFormatRecord(index)].format;
  }
  const TextFormat& Last() const { return records_.back().format; }
  bool IsUniform() const { return records_.size() == 1; }
  // Where the run of clickable text around a clickable character begins.
  int FindSpanStart(int index) const;

  // The format from `index` on, which is at or after the start of the last one.
  void Append(int index, const TextFormat& format);
  // Follows the text when it loses its first characters.
  void DropFront(int count);

 private:
  struct Record {
    int start = 0;
    TextFormat format;
  };

  std::size_t FindFormatRecord(int index) const;
  bool IsInLastFound(int index) const {
    const bool isLast = lastFound_ + 1 == records_.size();
    return records_[lastFound_].start <= index &&
           (isLast || index < records_[lastFound_ + 1].start);
  }

  std::vector<Record> records_;        // Ascending from 0.
  mutable std::size_t lastFound_ = 0;  // Most lookups walk along the text.
};

}  // namespace skarl2
