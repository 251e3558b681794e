#pragma once

#include <functional>

#include "skarl2/controls/data/CompactKeyValues.h"

namespace skarl2 {

// What a ListPanel keeps for its owner in one row.
struct ListPanelItem {
  CompactKeyValues data;  // One key for each column, named after it.
  int userData = 0;
};

// Negative when a sorts before b, 0 when they tie, positive when a sorts after b.
using ListPanelSortFunc = std::function<int(const ListPanelItem& a, const ListPanelItem& b)>;

}  // namespace skarl2
