#pragma once

#include <string>
#include <vector>

#include "skarl2/controls/core/Panel.h"

namespace test {

// Presses Tab until the focus has come round, and names the controls of the active window that it
// never met.
std::vector<std::string> FindKeyboardFaults(skarl2::Panel& window);

}  // namespace test
