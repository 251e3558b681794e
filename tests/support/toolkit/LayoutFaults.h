#pragma once

#include <string>
#include <vector>

#include "skarl2/controls/core/Panel.h"

namespace test {

// What a user would find wrong with the controls that a window shows: one that lies outside its
// parent, covers a sibling, cuts its text or cannot be reached by Tab.
std::vector<std::string> FindLayoutFaults(skarl2::Panel& window);

}  // namespace test
