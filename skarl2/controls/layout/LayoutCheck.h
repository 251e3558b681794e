#pragma once

#include "skarl2/controls/data/KeyValues.h"

namespace skarl2 {

// Whether a layout file keeps each of its controls where a window can show it: no control's place
// or size lies beyond the largest window. A layout that does not is damaged.
bool IsSoundLayout(const KeyValues& layout);

}  // namespace skarl2
