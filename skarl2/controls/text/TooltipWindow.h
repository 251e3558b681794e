#pragma once

#include <memory>

#include "skarl2/controls/core/Tooltip.h"

namespace skarl2 {

// The popup of every tooltip: a text that shapes itself round its words.
std::unique_ptr<TooltipWindow> MakeTooltipWindow();

}  // namespace skarl2
