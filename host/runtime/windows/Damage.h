#pragma once

#include <span>
#include <vector>

#include "Interfaces/runtime/Geometry.h"

namespace skarl2::runtime {

// The part of a window that must be painted again, in the window's coordinates: a few rectangles
// that do not overlap, their bounding box where they would be many, or all of the window.
class Damage {
 public:
  // Beyond this many rectangles, painting them one by one costs more than their bounding box.
  static constexpr std::size_t kMaxRects = 4;

  // A new window is damaged all over.
  Damage() = default;

  void Add(Rect rect);
  void AddWhole() {
    whole_ = true;
    rects_.clear();
  }
  void Clear() {
    whole_ = false;
    rects_.clear();
  }
  bool IsEmpty() const { return !whole_ && rects_.empty(); }
  bool IsWhole() const { return whole_; }
  // What lies within the area; the area itself when the whole is damaged.
  std::vector<Rect> Within(Rect area) const;

 private:
  bool whole_ = true;
  std::vector<Rect> rects_;
};

}  // namespace skarl2::runtime
