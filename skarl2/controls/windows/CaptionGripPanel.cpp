/*
 * Turns a drag of the title bar into a new frame position that is pulled to nearby edges.
 * `ApplyDrag` works out the free position, snaps it to the work area, then walks the panel tree
 * from the root to snap it to other windows. Each step alters the same `bounds`, so a later snap
 * can override an earlier one, and only the final result reaches the frame.
 */
#include "skarl2/controls/windows/CaptionGripPanel.h"

#include <cstdlib>

#include "skarl2/controls/windows/Frame.h"

namespace skarl2 {
namespace {

constexpr int kSnapRange = 10;

// The helpers below work on one axis, with a start and a length for the frame and for the other.

void SnapInside(int& start, int length, int areaStart, int areaLength) {
  // In an area from 0 to 1920 a length of 400 gives 1520 here: a start of 1512 moves to 1520,
  // while 1510 is a full 10 away and stays.
  const int farStart = areaStart + areaLength - length;
  if (std::abs(start - areaStart) < kSnapRange) {
    start = areaStart;
  } else if (std::abs(start - farStart) < kSnapRange) {
    start = farStart;
  }
}

bool SnapBeside(int& start, int length, int otherStart, int otherLength) {
  // These are the two starts at which the spans touch without overlapping: just after the other,
  // then just before it.
  for (const int beside : {otherStart + otherLength, otherStart - length}) {
    if (std::abs(start - beside) > kSnapRange) continue;
    start = beside;
    return true;
  }
  return false;
}

bool Overlaps(int start, int length, int otherStart, int otherLength) {
  const int end = start + length;
  const int otherEnd = otherStart + otherLength;
  const auto inOther = [&](int edge) { return otherStart < edge && edge < otherEnd; };
  // Edges that only touch do not count. The last test catches a span that reaches past the other
  // at both ends.
  return inOther(start) || inOther(end) || (start < otherStart && end > otherEnd);
}

bool SnapToWindow(Rect& bounds, RuntimePanel window) {
  const Point pos = GetPanelTree()->GetAbsPos(window);
  const Size size = GetPanelTree()->GetSize(window);
  // Both tests are made before either snap, so a move across cannot change the answer for the
  // columns.
  const bool sharesRows = Overlaps(bounds.y, bounds.tall, pos.y, size.tall);
  const bool sharesColumns = Overlaps(bounds.x, bounds.wide, pos.x, size.wide);
  const bool snappedAcross = sharesRows && SnapBeside(bounds.x, bounds.wide, pos.x, size.wide);
  const bool snappedDown = sharesColumns && SnapBeside(bounds.y, bounds.tall, pos.y, size.tall);
  return snappedAcross || snappedDown;
}

}  // namespace

void CaptionGripPanel::ApplyDrag(Rect start, Point travel) {
  Frame& frame = GetFrame();
  if (!frame.IsMoveable()) return;
  // The position is built from the start of the drag, not from where the frame now stands, so
  // earlier snaps do not add up.
  Rect bounds = {start.x + travel.x, start.y + travel.y, frame.GetWide(), frame.GetTall()};
  const Rect workArea = GetSurface()->GetWorkspaceBounds();
  SnapInside(bounds.x, bounds.wide, workArea.x, workArea.wide);
  SnapInside(bounds.y, bounds.tall, workArea.y, workArea.tall);
  SnapToWindowsUnder(GetSurface()->GetRootPanel(), bounds);
  frame.SetPos(bounds.x, bounds.y);
}

void CaptionGripPanel::SnapToWindowsUnder(RuntimePanel parent, Rect& bounds) const {
  const IPanelTree& tree = *GetPanelTree();
  for (int index = 0; index < tree.GetChildCount(parent); ++index) {
    const RuntimePanel child = tree.GetChild(parent, index);
    if (child == GetFrame().GetRuntimePanel()) continue;
    // A window that snapped is not searched for further windows inside it, but its siblings still
    // are, and they may move `bounds` again.
    if (tree.IsVisible(child) && tree.IsPopup(child) && SnapToWindow(bounds, child)) continue;
    SnapToWindowsUnder(child, bounds);
  }
}

}  // namespace skarl2
