/*
 * Paints chosen images magenta and then finds them by sampling the screen. The search repeats
 * until a sample has that exact colour or the wait runs out.
 */
#include "tests/journeys/Marks.h"

#include <optional>
#include <stdexcept>

#include "tests/support/PrivateHome.h"
#include "tests/support/desktop/VirtualDesktop.h"

namespace test::desktop {

namespace {

constexpr int kStep = 6;  // Less than half of the smallest image.

bool IsMarked(skarl2::Point point) {
  const skarl2::Color color = ScreenPixel(point);
  return color.r == 255 && color.g == 0 && color.b == 255;
}

// Reads the screen at absolute positions but answers relative to the area: a hit at 112, 212 in an
// area at 100, 200 gives 12, 12.
std::optional<skarl2::Point> FindMark(skarl2::Rect area) {
  for (int y = 0; y < area.tall; y += kStep) {
    for (int x = 0; x < area.wide; x += kStep) {
      if (IsMarked({area.x + x, area.y + y})) return skarl2::Point{x, y};
    }
  }
  return std::nullopt;
}

}  // namespace

void MarkImage(const std::string& image) {
  WriteFile(image + ".svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16">
                                 <rect width="16" height="16" fill="#ff00ff"/></svg>)");
}

skarl2::Point AwaitMark(const Window& window) {
  window.Activate();
  std::optional<skarl2::Point> mark;
  // Bounds are read anew at each try, so the window may still move.
  if (!Eventually([&] { return (mark = FindMark(window.GetBounds())).has_value(); }))
    throw std::runtime_error("the window shows no mark");
  return *mark;
}

}  // namespace test::desktop
