#pragma once

#include <string>

#include "skarl2/controls/data/KeyValues.h"

namespace skarl2 {

// The names of a node's children in order, each followed by ';'.
inline std::string ChildNames(const KeyValues& node) {
  std::string names;
  for (const KeyValues& child : node.SubKeys()) {
    names += child.GetName() + ";";
  }
  return names;
}

}  // namespace skarl2
