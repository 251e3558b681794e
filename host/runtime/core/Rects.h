/*
 * Does plain arithmetic on rectangles held as a corner and a size; arguments come by value and
 * each result is a new one.
 */
#pragma once

#include <algorithm>

#include "Interfaces/runtime/Geometry.h"

namespace skarl2::runtime {

constexpr Point TopLeft(Rect rect) {
  return {rect.x, rect.y};
}

constexpr Rect Moved(Rect rect, Point distance) {
  return {rect.x + distance.x, rect.y + distance.y, rect.wide, rect.tall};
}

constexpr Rect Shrunk(Rect rect, Inset inset) {
  return {rect.x + inset.left, rect.y + inset.top, rect.wide - inset.left - inset.right,
          rect.tall - inset.top - inset.bottom};
}

// Rectangles that don't meet give a width or height of zero, not a negative one: spans 0 to 10 and
// 15 to 20 yield max(0, 10 - 15) = 0.
constexpr Rect Intersection(Rect a, Rect b) {
  const int x = std::max(a.x, b.x);
  const int y = std::max(a.y, b.y);
  return {x, y, std::max(0, std::min(a.Right(), b.Right()) - x),
          std::max(0, std::min(a.Bottom(), b.Bottom()) - y)};
}

// The smallest rectangle that holds both.
constexpr Rect Enclosing(Rect a, Rect b) {
  const int x = std::min(a.x, b.x);
  const int y = std::min(a.y, b.y);
  return {x, y, std::max(a.Right(), b.Right()) - x, std::max(a.Bottom(), b.Bottom()) - y};
}

}  // namespace skarl2::runtime
