#include "skarl2/controls/lists/ColumnRanks.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Interfaces/Text.h"

namespace skarl2 {
namespace {

template <typename Key>
using Keyed = std::vector<std::pair<Key, int>>;  // Each with its item id.

// The ranks of elements sorted from the greatest, which share a rank where neither is greater.
template <typename Element, typename IsGreater, typename IdOf>
std::vector<int> RanksOfSorted(const std::vector<Element>& sorted, std::size_t count,
                               IsGreater isGreater, IdOf idOf) {
  std::vector<int> ranks(count);
  int rank = 0;
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    if (i == 0 || isGreater(sorted[i - 1], sorted[i])) ++rank;
    ranks[idOf(sorted[i])] = rank;
  }
  return ranks;
}

// Sorts the keys themselves rather than ids that point at them, which keeps a comparison's reads
// together.
template <typename Key, typename Less>
std::vector<int> Rank(Keyed<Key> keyed, std::size_t count, Less less) {
  const auto isGreater = [&](const auto& a, const auto& b) { return less(b.first, a.first); };
  // Unlike std::sort, a merge stays in bounds when the comparisons contradict each other.
  std::ranges::stable_sort(keyed, isGreater);
  return RanksOfSorted(keyed, count, isGreater, [](const auto& key) { return key.second; });
}

// Reads each row's key once, rather than in every comparison.
template <typename MakeKey, typename Less>
std::vector<int> Rank(ListPanelItems items, MakeKey makeKey, Less less) {
  Keyed<std::invoke_result_t<MakeKey, const ListPanelItem&>> keyed;
  keyed.reserve(items.size());
  for (int id = 0; id < std::ssize(items); ++id) {
    if (items[id]) keyed.emplace_back(makeKey(*items[id]), id);
  }
  return Rank(std::move(keyed), items.size(), less);
}

// Eight bytes of a text from `at` in lower case as one number, which orders them as their bytes
// compare, those past the end being 0.
std::uint64_t ReadLowerBytes(std::string_view text, std::size_t at) {
  std::uint64_t bytes = 0;
  if (text.size() >= at + sizeof(bytes)) {
    std::memcpy(&bytes, text.data() + at, sizeof(bytes));
  } else if (at < text.size()) {
    std::memcpy(&bytes, text.data() + at, text.size() - at);
  }
  // All eight at once: a byte from 'A' to 'Z' gains the bit of lower case, and no sum carries
  // into the next byte.
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kHighBits = 0x80 * kOnes;
  const std::uint64_t low = bytes & ~kHighBits;
  const std::uint64_t fromA = low + (0x80 - 'A') * kOnes;
  const std::uint64_t pastZ = low + (0x80 - 'Z' - 1) * kOnes;
  const std::uint64_t capitals = fromA & ~pastZ & ~bytes & kHighBits;
  bytes |= capitals >> 2;
  if constexpr (std::endian::native == std::endian::little) bytes = __builtin_bswap64(bytes);
  return bytes;
}

// A cell's text as it compares, in lower case. Texts whose first sixteen bytes differ compare by
// them alone.
struct TextKey {
  static constexpr std::size_t kHeldBytes = 2 * sizeof(std::uint64_t);

  TextKey(std::string_view text, int id)
      : head(ReadLowerBytes(text, 0)),
        next(ReadLowerBytes(text, sizeof(head))),
        text(text.data()),
        size(static_cast<std::uint32_t>(text.size())),
        id(id) {}

  // The bytes past the first sixteen, and then the lengths.
  int CompareRest(const TextKey& other) const {
    const std::size_t common = std::min(size, other.size);
    for (std::size_t i = kHeldBytes; i < common; ++i) {
      const auto mine = static_cast<unsigned char>(text::ToLower(text[i]));
      const auto theirs = static_cast<unsigned char>(text::ToLower(other.text[i]));
      if (mine != theirs) return mine < theirs ? -1 : 1;
    }
    return size == other.size ? 0 : size < other.size ? -1 : 1;
  }

  bool operator<(const TextKey& other) const {
    if (head != other.head) return head < other.head;
    if (next != other.next) return next < other.next;
    return CompareRest(other) < 0;
  }

  std::uint64_t head;
  std::uint64_t next;
  const char* text;  // As the row holds it.
  std::uint32_t size;
  int id;
};

struct CellValue {
  TextKey text;
  int number = 0;
  bool isInt = false;

  bool operator<(const CellValue& other) const {
    return isInt ? number < other.number : text < other.text;
  }
};

// The cells of one column as they compare. The texts are read where the rows hold them; only
// values of other types are written out as text.
class ColumnCells {
 public:
  ColumnCells(ListPanelItems items, std::string_view key) : key_(key) {
    keys_.reserve(items.size());
    for (int id = 0; id < std::ssize(items); ++id) {
      if (items[id]) Read(items[id]->data, id);
    }
  }

  std::vector<int> Rank(std::size_t count) {
    if (!numbers_.empty()) return skarl2::Rank(GetValues(), count, std::less());
    // Texts alone order strictly and ties share a rank, so the order among equals does not matter.
    const auto isGreater = [](const TextKey& a, const TextKey& b) { return b < a; };
    std::ranges::sort(keys_, isGreater);
    return RanksOfSorted(keys_, count, isGreater, [](const TextKey& key) { return key.id; });
  }

 private:
  // A number counts only in a comparison with an int.
  Keyed<CellValue> GetValues() const {
    Keyed<CellValue> values;
    values.reserve(keys_.size());
    for (const TextKey& key : keys_) {
      values.push_back({{key}, key.id});
    }
    for (const auto& [place, number] : numbers_) {
      values[place].first.number = number;
      values[place].first.isInt = true;
    }
    return values;
  }

  void Read(const CompactKeyValues& data, int id) {
    const std::optional<KeyValuesValue> value = data.FindValue(key_);
    std::string_view text;
    if (const auto* held = value ? std::get_if<std::string_view>(&*value) : nullptr) {
      text = *held;
    } else if (value) {
      text = made_.emplace_back(ValueAsString(*value).value_or(std::string()));
    }
    if (const int* number = value ? std::get_if<int>(&*value) : nullptr) {
      numbers_.emplace_back(keys_.size(), *number);
    }
    keys_.emplace_back(text, id);
  }

  std::string_view key_;
  std::vector<TextKey> keys_;
  std::deque<std::string> made_;  // Texts of the values that are not texts; they stay in place.
  std::vector<std::pair<std::size_t, int>> numbers_;  // The ints, by their place in `keys_`.
};

}  // namespace

std::vector<int> RankBySortFunc(ListPanelItems items, const ListPanelSortFunc& compare) {
  return Rank(
      items, [](const ListPanelItem& item) { return &item; },
      [&](const ListPanelItem* a, const ListPanelItem* b) { return compare(*a, *b) < 0; });
}

std::vector<int> RankByValue(ListPanelItems items, std::string_view key) {
  return ColumnCells(items, key).Rank(items.size());
}

std::vector<int> RankByPointer(ListPanelItems items, std::string_view key) {
  static char missing;
  const auto address = [&](const ListPanelItem& item) {
    return reinterpret_cast<std::uintptr_t>(item.data.GetPtr(key, &missing));
  };
  return Rank(items, address, std::less());
}

}  // namespace skarl2
