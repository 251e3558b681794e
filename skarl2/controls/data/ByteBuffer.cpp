/*
 * Reads and writes binary or text data in one block, which the buffer either owns and can grow or
 * borrows at a fixed size. Writes go through `CheckPut`, which makes room or sets the overflow
 * flag, and reads are checked against the size of the block, not against the write position. Both
 * sides share that flag, so a failed read also stops later writes. `Scan` builds on the text reads
 * and steps through a format, storing one result for each conversion.
 */
#include "skarl2/controls/data/ByteBuffer.h"

#include <algorithm>
#include <charconv>
#include <cstdarg>
#include <cstdint>

#include "Interfaces/Text.h"
#include "skarl2/controls/data/CharacterSet.h"
#include "skarl2/controls/data/GrowableArray.h"

namespace skarl2 {
namespace {

// Stands in `growSize_` for a block of the caller's; `EnsureCapacity` refuses to grow when that is
// negative.
constexpr int kBorrowedBlock = -1;

}  // namespace

// `block_` views `ownBlock_`, which is declared before it and so is already built.
ByteBuffer::ByteBuffer(Mode mode, int growSize, int initialSize)
    : mode_(mode), growSize_(growSize), ownBlock_(initialSize), block_(ownBlock_) {}

// The memory is not copied, so it must outlive the buffer.
ByteBuffer::ByteBuffer(Mode mode, std::span<char> memory)
    : mode_(mode), growSize_(kBorrowedBlock), block_(memory) {}

std::string_view ByteBuffer::Content() const {
  // Seeking can put the position outside the block, so it is clamped before it serves as a length.
  return {block_.data(), static_cast<std::size_t>(std::clamp(put_, 0, Allocated()))};
}

void ByteBuffer::EnsureCapacity(int size) {
  if (growSize_ < 0 || size <= Allocated()) return;
  // Resizing may move the bytes, so `block_` must be pointed at the vector again. The added bytes
  // are zero.
  ownBlock_.resize(size);
  block_ = ownBlock_;
}

// No range check here: in a block of 100 bytes, 10 from the tail is 90, and 110 is -10, which
// `CheckPut` and `CheckGet` turn into an overflow.
int ByteBuffer::Seek(int position, Origin origin, int offset) const {
  if (origin == Origin::kTail) return Allocated() - offset;
  return origin == Origin::kCurrent ? position + offset : offset;
}

bool ByteBuffer::CheckPut(int size) {
  if (overflowed_) return false;
  EnsureCapacity(GrownAllocation(Allocated(), put_ + size, growSize_));
  // Growth may have been refused. In a borrowed block of 16 bytes with 12 written, 5 more would
  // need 17, so the buffer overflows and `Put` writes nothing.
  overflowed_ = put_ < 0 || put_ + size > Allocated();
  return !overflowed_;
}

bool ByteBuffer::Put(std::string_view bytes) {
  const std::string copy(bytes);  // The bytes may lie in the block, which moves as it grows.
  const int size = static_cast<int>(copy.size());
  if (!CheckPut(size)) return false;
  std::copy(copy.begin(), copy.end(), block_.begin() + put_);
  put_ += size;
  return true;
}

bool ByteBuffer::PutString(std::string_view string) {
  return mode_ == Mode::kText ? Put(string) : Put(std::string(string) + '\0');
}

bool ByteBuffer::Printf(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const std::string formatted = text::FormatList(format, arguments);
  va_end(arguments);
  return PutString(formatted);
}

bool ByteBuffer::CheckGet(int size) {
  if (get_ < 0 || get_ + size > Allocated()) overflowed_ = true;
  return !overflowed_;
}

bool ByteBuffer::Get(std::span<char> destination) {
  const int size = static_cast<int>(destination.size());
  if (!CheckGet(size)) return false;
  std::copy_n(block_.begin() + get_, size, destination.begin());
  get_ += size;
  return true;
}

std::string_view ByteBuffer::Unread() const {
  if (overflowed_ || get_ < 0 || get_ > Allocated()) return {};
  return {block_.begin() + get_, block_.end()};
}

void ByteBuffer::EatWhiteSpace() {
  // `Unread` is tested first, which keeps the index within the block. In binary mode nothing is
  // skipped, as blanks are data there.
  while (mode_ == Mode::kText && !Unread().empty() && kWhiteSpace.Contains(block_[get_])) {
    ++get_;
  }
}

std::string ByteBuffer::GetString() {
  EatWhiteSpace();
  const std::string_view unread = Unread();
  const auto endsString = [this](char c) {
    return c == '\0' || (mode_ == Mode::kText && kWhiteSpace.Contains(c));
  };
  const std::string string(unread.begin(), std::find_if(unread.begin(), unread.end(), endsString));
  // A binary string also consumes its NUL: "ab" moves the position by 3. If the block ends without
  // a NUL, that extra byte overflows the read and the result is empty. In text mode the character
  // that ended the word stays unread.
  const int size = static_cast<int>(string.size()) + (mode_ == Mode::kBinary ? 1 : 0);
  if (!CheckGet(size)) return {};
  get_ += size;
  return string;
}

int ByteBuffer::Scan(std::string_view format, std::initializer_list<ScanResult> results) {
  if (mode_ != Mode::kText) return 0;
  const ScanResult* result = results.begin();
  for (std::size_t i = 0; i < format.size() && CheckGet(1); ++i) {
    if (format[i] == ' ') {
      EatWhiteSpace();
    } else if (format[i] == '%') {
      // Stops at a lone "%" that ends the format, or when there are more conversions than results.
      if (++i == format.size() || result == results.end()) break;
      if (!ScanConversion(format[i], *result)) break;
      ++result;
    } else {
      // A literal must be ASCII and equal to the next byte; otherwise the scan ends with that byte
      // unread.
      if (!IsAscii(format[i]) || format[i] != block_[get_]) break;
      ++get_;
    }
  }
  return static_cast<int>(result - results.begin());
}

bool ByteBuffer::ScanConversion(char conversion, const ScanResult& result) {
  switch (conversion) {
    case 'c':
      return std::holds_alternative<char*>(result) && Get({std::get<char*>(result), 1});
    case 'd':
    case 'i':
    case 'u':
      return ScanNumber<std::int64_t, int>(result);
    case 'f':
      return ScanNumber<float, float>(result);
    case 's':
      if (!std::holds_alternative<std::string*>(result)) return false;
      *std::get<std::string*>(result) = GetString();
      return true;
    default:
      return false;
  }
}

// `Parsed` is the type the digits are read as and `Stored` the type behind the result pointer.
// Integers are read in 64 bits and then narrowed, so that %u takes 4294967295, which an int stores
// as -1.
template <typename Parsed, typename Stored>
bool ByteBuffer::ScanNumber(const ScanResult& result) {
  std::string_view digits = text::Trim(Unread());
  // `std::from_chars` accepts neither leading blanks nor a plus sign, so both are removed first.
  if (digits.starts_with('+')) digits.remove_prefix(1);
  Parsed value{};
  const auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (parsed.ec != std::errc() || !std::holds_alternative<Stored*>(result)) return false;
  *std::get<Stored*>(result) = static_cast<Stored>(value);
  // `digits` still points into the block, so the end of the parsed number gives the new position
  // directly. A failed conversion returns earlier and leaves the position where it was.
  get_ = static_cast<int>(parsed.ptr - block_.data());
  return true;
}

}  // namespace skarl2
