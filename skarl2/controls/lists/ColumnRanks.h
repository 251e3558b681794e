#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "skarl2/controls/lists/ListPanelItem.h"

// The order of a list's rows in one column, as a number for each row, so that sorting the list
// compares only integers. The greatest value has rank 1; rows that tie share their rank.
//
// `items` and the ranks are indexed by item id. An id that is not in use is null and has rank 0.
namespace skarl2 {

using ListPanelItems = std::span<const ListPanelItem* const>;

std::vector<int> RankBySortFunc(ListPanelItems items, const ListPanelSortFunc& compare);
// Ints compare as numbers, all else as text without regard to case.
std::vector<int> RankByValue(ListPanelItems items, std::string_view key);
// Pointers compare by address, so image indexes all tie.
std::vector<int> RankByPointer(ListPanelItems items, std::string_view key);

}  // namespace skarl2
