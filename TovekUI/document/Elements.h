#pragma once

#include <iterator>

// The element at an index that may be out of range, or null.
template <typename Container>
auto* FindElement(Container& container, int index) {
  return index >= 0 && index < std::ssize(container) ? &container[index] : nullptr;
}
