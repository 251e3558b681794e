/*
 * Keeps lists of ids, and sets of name and value texts, in compact form. AppInfo::Write sorts the
 * keys and appends them to a string as one block: the key count, one offset per key, then the
 * entries. An AppInfo made from those bytes holds its own copy, which At and Find read in place,
 * so the views they return last no longer than that copy. Offsets count from the block's start and
 * so survive the copying.
 */
#include "host/engine/AppRecords.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "Interfaces/Text.h"

namespace engine {

namespace {

using Offset = std::uint32_t;
// A name or text is never longer than a token of the toolkit's reader.
using Length = std::uint16_t;
// Up to this many keys are looked through, which is cheaper than a search among few.
constexpr std::size_t kFewKeys = 8;

// Numbers are copied bytewise because texts of any length come before them, which leaves them
// unaligned.
template <typename Number>
Number ReadNumber(const char* place) {
  Number number = 0;
  std::memcpy(&number, place, sizeof number);
  return number;
}

template <typename Number>
char* WriteNumber(char* place, Number number) {
  std::memcpy(place, &number, sizeof number);
  return place + sizeof number;
}

// One key in the block.
struct StoredKey {
  // The value's place is worked out from the name, so name must stay declared before value.
  explicit StoredKey(const char* place)
      : name(place + 2 * sizeof(Length), ReadNumber<Length>(place)),
        value(name.data() + name.size() + 1, ReadNumber<Length>(place + sizeof(Length))) {}

  std::string_view name;
  std::string_view value;
};

}  // namespace

IdList::IdList(std::span<const int> ids) : size_(static_cast<std::uint32_t>(ids.size())) {
  if (!IsInline()) ids_.heap_ = new int[size_];
  std::ranges::copy(ids, const_cast<int*>(begin()));
}

// The source's size drops to 0, so that its destructor leaves the array to the new owner.
IdList::IdList(IdList&& other) noexcept : size_(std::exchange(other.size_, 0)), ids_(other.ids_) {}

// After the swap the by-value parameter holds the old ids and releases them on return.
IdList& IdList::operator=(IdList other) noexcept {
  std::swap(size_, other.size_);
  std::swap(ids_, other.ids_);
  return *this;
}

IdList::~IdList() {
  if (!IsInline()) delete[] ids_.heap_;
}

bool IdList::operator==(const IdList& other) const {
  return std::ranges::equal(*this, other);
}

void AppInfo::Write(std::span<const TextKey> keys, std::vector<const TextKey*>& sorted,
                    std::string& out) {
  if (keys.empty()) return;
  sorted.clear();
  sorted.reserve(keys.size());
  for (const TextKey& key : keys) {
    sorted.push_back(&key);
  }
  const auto byName = [](const TextKey* key) { return key->name; };
  // The sort must be stable: equal names keep their given order, which tells below which came
  // last.
  std::ranges::stable_sort(sorted, text::LessNoCase(), byName);
  // Of the keys of one name, the last.
  const auto removed =
      std::ranges::unique(sorted.rbegin(), sorted.rend(), text::EqualsNoCase, byName);
  // Run backwards, unique gathers the kept keys at the back. From a=1, A=2, b=3 it keeps A=2 and
  // b=3, and the one leftover slot in front is erased.
  sorted.erase(sorted.begin(), removed.begin().base());

  std::size_t textBytes = 0;
  for (const TextKey* key : sorted) {
    textBytes += 2 * sizeof(Length) + key->name.size() + key->value.size() + 2;
  }
  const std::size_t header = (sorted.size() + 1) * sizeof(Offset);
  const std::size_t start = out.size();
  // A single key os=linux needs 21 bytes: 8 for the count and its offset, 4 for the two lengths, 7
  // of text and 2 closing zeros. Its offset is 8.
  out.resize(start + header + textBytes);
  char* const block = out.data() + start;
  WriteNumber(block, static_cast<Offset>(sorted.size()));
  char* next = block + header;
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    WriteNumber(block + (i + 1) * sizeof(Offset), static_cast<Offset>(next - block));
    next = WriteNumber(next, static_cast<Length>(sorted[i]->name.size()));
    next = WriteNumber(next, static_cast<Length>(sorted[i]->value.size()));
    for (const std::string_view part : {sorted[i]->name, sorted[i]->value}) {
      next = std::ranges::copy(part, next).out;
      *next++ = '\0';
    }
  }
}

AppInfo::AppInfo(std::string_view written) {
  if (written.empty()) return;
  block_ = std::make_unique_for_overwrite<char[]>(written.size());
  std::ranges::copy(written, block_.get());
}

// The index must be below size(), as nothing here checks it.
std::pair<std::string_view, std::string_view> AppInfo::At(std::size_t index) const {
  const char* const block = block_.get();
  const StoredKey key(block + ReadNumber<Offset>(block + (index + 1) * sizeof(Offset)));
  return {key.name, key.value};
}

std::optional<std::string_view> AppInfo::Find(std::string_view name) const {
  const char* const block = block_.get();
  const auto at = [&](std::size_t index) {
    return StoredKey(block + ReadNumber<Offset>(block + (index + 1) * sizeof(Offset)));
  };
  const std::size_t count = size();
  if (count <= kFewKeys) {
    for (std::size_t i = 0; i < count; ++i) {
      const StoredKey key = at(i);
      if (key.name.size() == name.size() && text::EqualsNoCase(key.name, name)) return key.value;
    }
    return std::nullopt;
  }
  // Halving works only because Write sorted the names without regard to case. With 9 keys the
  // first look is at index 4.
  std::size_t low = 0;
  std::size_t high = count;
  while (low < high) {
    const std::size_t middle = (low + high) / 2;
    const StoredKey key = at(middle);
    const int order = text::CompareNoCase(key.name, name);
    if (order == 0) return key.value;
    if (order < 0) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return std::nullopt;
}

// Write adds nothing for an empty set, so a missing block means no keys.
std::size_t AppInfo::size() const {
  return block_ ? ReadNumber<Offset>(block_.get()) : 0;
}

}  // namespace engine
