/*
 * Compares two pictures of a window and puts the result into words. FindFirstDifference finds the
 * first band of differing rows and turns it into window coordinates, and DescribeDifference walks
 * down the panel tree from the window to name what lies there. The environment variable decides
 * whether a check is made and whether a difference is fatal.
 */
#include "host/runtime/windows/DamageCheck.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "Interfaces/Text.h"
#include "host/os/processes/Environment.h"
#include "host/runtime/core/PanelTree.h"
#include "host/runtime/core/Rects.h"

namespace skarl2::runtime {

namespace {

constexpr char kCheckVariable[] = "TOVEK_CHECK_DAMAGE";

// Both pictures must have the same width and 32 bits to the pixel, and `y` must be a row of both.
bool RowsDiffer(const QImage& one, const QImage& other, int y) {
  const auto* a = reinterpret_cast<const QRgb*>(one.constScanLine(y));
  const auto* b = reinterpret_cast<const QRgb*>(other.constScanLine(y));
  return !std::equal(a, a + one.width(), b);
}

std::string NameOf(const PanelTree& tree, RuntimePanel panel) {
  const std::string_view name = tree.GetName(panel);
  const std::string_view type = tree.GetClassName(panel);
  // Views need not end in a null character, hence the explicit lengths.
  return text::Format("%.*s (%.*s)", int(name.size()), name.data(), int(type.size()), type.data());
}

}  // namespace

DamageCheck GetDamageCheck() {
  static const DamageCheck check = [] {
    const auto value = os::GetEnvironment(kCheckVariable);
    // Unset or "0" is off and "report" only reports. Any other value, such as "1", makes a
    // difference fatal.
    if (!value || *value == "0") return DamageCheck::kOff;
    return *value == "report" ? DamageCheck::kReport : DamageCheck::kFail;
  }();
  return check;
}

std::optional<Rect> FindFirstDifference(const QImage& painted, const QImage& expected) {
  // Rows can be compared only between equal sizes; otherwise all of the expected picture counts as
  // different.
  if (painted.size() != expected.size()) return Rect{0, 0, expected.width(), expected.height()};
  int first = 0;
  while (first < painted.height() && !RowsDiffer(painted, expected, first))
    ++first;
  if (first == painted.height()) return std::nullopt;
  int end = first;
  // Starting the wrong way round lets the first differing pixel set both edges. The right edge and
  // `end` are exclusive.
  int left = painted.width(), right = 0;
  // Stops at the first row that agrees. If rows 10 to 19 and row 40 differ, the answer covers 10
  // to 19.
  for (; end < painted.height() && RowsDiffer(painted, expected, end); ++end) {
    const auto* a = reinterpret_cast<const QRgb*>(painted.constScanLine(end));
    const auto* b = reinterpret_cast<const QRgb*>(expected.constScanLine(end));
    for (int x = 0; x < painted.width(); ++x) {
      if (a[x] == b[x]) continue;
      left = std::min(left, x);
      right = std::max(right, x + 1);
    }
  }
  // Rounds outwards so that no differing pixel is cut off: at a ratio of 1.5, pixels 10 to 20
  // become 6 to 14, a width of 8.
  const double ratio = painted.devicePixelRatio();
  const auto logical = [&](int pixels, auto round) { return int(round(pixels / ratio)); };
  const int x = logical(left, [](double v) { return std::floor(v); });
  const int y = logical(first, [](double v) { return std::floor(v); });
  return Rect{x, y, logical(right, [](double v) { return std::ceil(v); }) - x,
              logical(end, [](double v) { return std::ceil(v); }) - y};
}

std::string DescribeDifference(const PanelTree& tree, RuntimePanel popup, Rect wrong) {
  std::string description = text::Format(
      "damage check: window %s differs from a full paint in %dx%d at %d,%d, covered by",
      NameOf(tree, popup).c_str(), wrong.wide, wrong.tall, wrong.x, wrong.y);
  // The difference is in window coordinates, but the clip rectangles are on the screen.
  const Rect onScreen = Moved(wrong, tree.GetPos(popup));
  // From the window down through the frontmost shown child that meets the rectangle.
  RuntimePanel panel = popup;
  while (panel) {
    description += " " + NameOf(tree, panel);
    RuntimePanel next = kNoPanel;
    // Later children lie in front, so the search runs from the last one back and stops at the
    // first hit. The walk follows this one branch and ends where no child meets the rectangle.
    for (int i = tree.GetChildCount(panel) - 1; i >= 0 && !next; --i) {
      const RuntimePanel child = tree.GetChild(panel, i);
      // A popup is a window of its own with its own picture, so it cannot be the cause here.
      if (!tree.IsPopup(child) && tree.IsVisible(child) &&
          !Intersection(tree.GetClipRect(child), onScreen).IsEmpty())
        next = child;
    }
    panel = next;
  }
  return description;
}

}  // namespace skarl2::runtime
