#include "skarl2/controls/lists/ColumnRanks.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Interfaces/Text.h"

namespace skarl2 {
namespace {

template <typename Key>
using Keyed = std::vector<std::pair<Key, int>>;  // Each with its item id.

// Sorts the keys themselves rather than ids that point at them, which keeps a comparison's reads
// together.
template <typename Key, typename Less>
std::vector<int> Rank(Keyed<Key> keyed, std::size_t count, Less less) {
  const auto isGreater = [&](const auto& a, const auto& b) { return less(b.first, a.first); };
  // Unlike std::sort, a merge stays in bounds when the comparisons contradict each other.
  std::ranges::stable_sort(keyed, isGreater);

  std::vector<int> ranks(count);
  int rank = 0;
  for (std::size_t i = 0; i < keyed.size(); ++i) {
    if (i == 0 || isGreater(keyed[i - 1], keyed[i])) ++rank;
    ranks[keyed[i].second] = rank;
  }
  return ranks;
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

// Eight bytes of a text from `at` as one number, which orders them as their bytes compare, those
// past the end being 0.
std::uint64_t ReadBytes(std::string_view text, std::size_t at) {
  std::uint64_t bytes = 0;
  if (text.size() >= at + sizeof(bytes)) {
    std::memcpy(&bytes, text.data() + at, sizeof(bytes));
  } else if (at < text.size()) {
    std::memcpy(&bytes, text.data() + at, text.size() - at);
  }
  if constexpr (std::endian::native == std::endian::little) bytes = __builtin_bswap64(bytes);
  return bytes;
}

struct CellValue {
  std::string_view lowerCaseText;
  int number = 0;
  bool isInt = false;
  // Texts whose first bytes differ compare by them alone.
  std::uint64_t head = ReadBytes(lowerCaseText, 0);
  std::uint64_t next = ReadBytes(lowerCaseText, sizeof(head));

  bool operator<(const CellValue& other) const {
    if (isInt) return number < other.number;
    if (head != other.head) return head < other.head;
    if (next != other.next) return next < other.next;
    return lowerCaseText < other.lowerCaseText;
  }
};

// The cells of one column as they compare, their texts in lower case and all in one buffer.
class ColumnCells {
 public:
  ColumnCells(ListPanelItems items, std::string_view key) : key_(key) {
    cells_.reserve(items.size());
    for (int id = 0; id < std::ssize(items); ++id) {
      if (items[id]) Read(items[id]->data, id);
    }
  }

  Keyed<CellValue> GetValues() const {
    Keyed<CellValue> values;
    values.reserve(cells_.size());
    for (const Cell& cell : cells_) {
      const std::string_view text = std::string_view(texts_).substr(cell.offset, cell.size);
      // A number counts only in a comparison with an int.
      const int number = hasInts_ ? cell.data->GetInt(key_) : 0;
      values.push_back({{text, number, cell.isInt}, cell.id});
    }
    return values;
  }

 private:
  struct Cell {
    const CompactKeyValues* data;
    std::size_t offset;
    std::size_t size;
    bool isInt;
    int id;
  };

  void Read(const CompactKeyValues& data, int id) {
    const std::optional<KeyValuesValue> value = data.FindValue(key_);
    const std::size_t offset = texts_.size();
    if (const auto* text = value ? std::get_if<std::string_view>(&*value) : nullptr) {
      texts_ += *text;
    } else if (value) {
      texts_ += ValueAsString(*value).value_or(std::string());
    }
    std::ranges::transform(texts_.begin() + static_cast<std::ptrdiff_t>(offset), texts_.end(),
                           texts_.begin() + static_cast<std::ptrdiff_t>(offset),
                           [](char c) { return text::ToLower(c); });
    const bool isInt = value && std::holds_alternative<int>(*value);
    hasInts_ = hasInts_ || isInt;
    cells_.push_back({&data, offset, texts_.size() - offset, isInt, id});
  }

  std::string_view key_;
  std::string texts_;
  std::vector<Cell> cells_;
  bool hasInts_ = false;
};

}  // namespace

std::vector<int> RankBySortFunc(ListPanelItems items, const ListPanelSortFunc& compare) {
  return Rank(
      items, [](const ListPanelItem& item) { return &item; },
      [&](const ListPanelItem* a, const ListPanelItem* b) { return compare(*a, *b) < 0; });
}

std::vector<int> RankByValue(ListPanelItems items, std::string_view key) {
  return Rank(ColumnCells(items, key).GetValues(), items.size(), std::less());
}

std::vector<int> RankByPointer(ListPanelItems items, std::string_view key) {
  static char missing;
  const auto address = [&](const ListPanelItem& item) {
    return reinterpret_cast<std::uintptr_t>(item.data.GetPtr(key, &missing));
  };
  return Rank(items, address, std::less());
}

}  // namespace skarl2
