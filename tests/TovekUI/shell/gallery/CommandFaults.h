#pragma once

#include <string>
#include <vector>

#include "skarl2/controls/core/Panel.h"

namespace test {

// Names each button of the window whose command no class of its container, nor of the
// container's own containers, takes: a button that would do nothing.
std::vector<std::string> FindCommandFaults(skarl2::Panel& window);

}  // namespace test
