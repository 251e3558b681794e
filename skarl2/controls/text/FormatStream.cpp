/*
 * Keeps format records sorted by start, the first at 0, and finds the one in force by binary
 * search, with the last hit cached.
 */
#include "skarl2/controls/text/FormatStream.h"

#include <algorithm>

namespace skarl2 {

int FormatStream::FindSpanStart(int index) const {
  std::size_t record = FindFormatRecord(index);
  while (record > 0 && records_[record - 1].format.clickable)
    --record;
  return records_[record].start;
}

void FormatStream::Append(int index, const TextFormat& format) {
  if (format == Last()) return;
  // A second change at the same index replaces the first, which would cover no text.
  if (records_.back().start == index) {
    records_.back().format = format;
  } else {
    records_.push_back({index, format});
  }
}

void FormatStream::DropFront(int count) {
  const auto first = static_cast<std::ptrdiff_t>(FindFormatRecord(count));
  records_.erase(records_.begin(), records_.begin() + first);
  // With starts 0, 5 and 12, dropping 8 erases the first record and moves the others to 0 and 4,
  // so a record at 0 remains.
  for (Record& record : records_)
    record.start = std::max(record.start - count, 0);
  lastFound_ = 0;
}

std::size_t FormatStream::FindFormatRecord(int index) const {
  if (IsInLastFound(index)) return lastFound_;
  const auto next = std::ranges::upper_bound(records_, std::max(index, 0), {}, &Record::start);
  lastFound_ = static_cast<std::size_t>(next - records_.begin()) - 1;
  return lastFound_;
}

}  // namespace skarl2
