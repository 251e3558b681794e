/*
 * Gathers changed rectangles into a few that do not overlap, and cuts them to the area that is to
 * be painted.
 */
#include "host/runtime/windows/Damage.h"

#include <algorithm>

#include "host/runtime/core/Rects.h"

namespace skarl2::runtime {

namespace {

bool Overlap(Rect a, Rect b) {
  return !Intersection(a, b).IsEmpty();
}

}  // namespace

void Damage::Add(Rect rect) {
  if (whole_ || rect.IsEmpty()) return;
  // A rectangle grows over those that it meets, and may then meet more.
  const auto meets = [&](Rect each) { return Overlap(each, rect); };
  // `meets` sees `rect` by reference, so each new search tests the grown rectangle. With 0 to 10
  // and 20 to 30 stored in one row, adding 5 to 25 grows first to 0 to 25, then to 0 to 30, and
  // one rectangle remains.
  for (auto met = std::ranges::find_if(rects_, meets); met != rects_.end();
       met = std::ranges::find_if(rects_, meets)) {
    rect = Enclosing(rect, *met);
    rects_.erase(met);
  }
  rects_.push_back(rect);
  // The fifth separate rectangle turns all five into their bounding box.
  if (rects_.size() <= kMaxRects) return;
  Rect bounds = rects_.front();
  for (const Rect each : rects_)
    bounds = Enclosing(bounds, each);
  rects_ = {bounds};
}

std::vector<Rect> Damage::Within(Rect area) const {
  // The stored rectangles are not consulted here, as AddWhole has dropped them.
  if (whole_) return {area};
  std::vector<Rect> within;
  for (const Rect each : rects_) {
    if (const Rect part = Intersection(each, area); !part.IsEmpty()) within.push_back(part);
  }
  return within;
}

}  // namespace skarl2::runtime
