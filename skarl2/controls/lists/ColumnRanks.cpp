#include "skarl2/controls/lists/ColumnRanks.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "Interfaces/Text.h"

namespace skarl2 {
namespace {

// Reads each row's key once, rather than in every comparison.
template <typename MakeKey, typename Less>
std::vector<int> Rank(ListPanelItems items, MakeKey makeKey, Less less) {
  std::vector<std::invoke_result_t<MakeKey, const ListPanelItem&>> keys(items.size());
  std::vector<int> order;
  for (int id = 0; id < std::ssize(items); ++id) {
    if (!items[id]) continue;
    keys[id] = makeKey(*items[id]);
    order.push_back(id);
  }
  // Unlike std::sort, a merge stays in bounds when the comparisons contradict each other.
  const auto isGreater = [&](int a, int b) { return less(keys[b], keys[a]); };
  std::ranges::stable_sort(order, isGreater);

  std::vector<int> ranks(items.size());
  int rank = 0;
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (i == 0 || isGreater(order[i - 1], order[i])) ++rank;
    ranks[order[i]] = rank;
  }
  return ranks;
}

struct CellValue {
  std::string lowerCaseText;
  int number = 0;
  bool isInt = false;

  bool operator<(const CellValue& other) const {
    return isInt ? number < other.number : lowerCaseText < other.lowerCaseText;
  }
};

CellValue ReadCell(const KeyValues* cell) {
  if (!cell) return {};
  return {text::ToLower(cell->PeekString()), cell->GetInt(),
          cell->GetDataType() == KeyValuesType::kInt};
}

}  // namespace

std::vector<int> RankBySortFunc(ListPanelItems items, const ListPanelSortFunc& compare) {
  return Rank(
      items, [](const ListPanelItem& item) { return &item; },
      [&](const ListPanelItem* a, const ListPanelItem* b) { return compare(*a, *b) < 0; });
}

std::vector<int> RankByValue(ListPanelItems items, std::string_view key) {
  return Rank(
      items, [&](const ListPanelItem& item) { return ReadCell(item.data->FindKey(key)); },
      std::less());
}

std::vector<int> RankByPointer(ListPanelItems items, std::string_view key) {
  static char missing;
  const auto address = [&](const ListPanelItem& item) {
    return reinterpret_cast<std::uintptr_t>(item.data->GetPtr(key, &missing));
  };
  return Rank(items, address, std::less());
}

}  // namespace skarl2
