/*
 * Passes positions, sizes, rectangles and margins around as plain int values; nothing here clamps
 * or normalises them, so a negative width stays negative.
 */
#pragma once

namespace skarl2 {

struct Point {
  int x = 0;
  int y = 0;

  bool operator==(const Point&) const = default;
  constexpr Point operator+(Point other) const { return {x + other.x, y + other.y}; }
  constexpr Point operator-(Point other) const { return {x - other.x, y - other.y}; }
};

struct Size {
  int wide = 0;
  int tall = 0;

  bool operator==(const Size&) const = default;
};

// The right and bottom edges lie outside the rectangle.
struct Rect {
  int x = 0;
  int y = 0;
  int wide = 0;
  int tall = 0;

  bool operator==(const Rect&) const = default;
  constexpr int Right() const { return x + wide; }
  constexpr int Bottom() const { return y + tall; }
  // The halves truncate: with x = 10, a width of 5 gives 12, the middle pixel, and a width of 4
  // also gives 12, the right one of the middle two.
  constexpr Point Center() const { return {x + wide / 2, y + tall / 2}; }
  // One dimension of zero or less is enough, and `Contains` is then false for every point.
  constexpr bool IsEmpty() const { return wide <= 0 || tall <= 0; }
  constexpr bool Contains(Point p) const {
    return p.x >= x && p.x < Right() && p.y >= y && p.y < Bottom();
  }
};

// The margins that a border takes from a panel.
struct Inset {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  bool operator==(const Inset&) const = default;
};

}  // namespace skarl2
