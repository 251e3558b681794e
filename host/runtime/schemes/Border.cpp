#include "host/runtime/schemes/Border.h"

#include "host/runtime/core/PanelTree.h"
#include "host/runtime/drawing/Canvas.h"

namespace skarl2::runtime {

void Border::Paint(RuntimePanel panel) {
  const Size size = tree_.GetSize(panel);
  Paint(Rect{0, 0, size.wide, size.tall});
}

void Border::Paint(Rect rect) {
  Canvas& canvas = canvas_;
  const int width = style_.width;
  if (!style_.left && !style_.top && !style_.right && !style_.bottom) {
    canvas.Outline(rect, style_.color, width, style_.radius);
    return;
  }
  const auto side = [&](const std::optional<Color>& color, Rect strip) {
    canvas.Fill(strip, color.value_or(style_.color));
  };
  side(style_.left, {rect.x, rect.y, width, rect.tall});
  side(style_.right, {rect.Right() - width, rect.y, width, rect.tall});
  side(style_.top, {rect.x, rect.y, rect.wide, width});
  side(style_.bottom, {rect.x, rect.Bottom() - width, rect.wide, width});
}

}  // namespace skarl2::runtime
