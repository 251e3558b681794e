#pragma once

#include <optional>

#include "Interfaces/runtime/IScheme.h"

namespace skarl2::runtime {

class Canvas;
class PanelTree;

struct BorderStyle {
  Inset inset;
  int radius = 0;
  int width = 1;
  Color color;
  // A side with a colour of its own is drawn straight, whatever the radius.
  std::optional<Color> left, top, right, bottom;
};

// A line around a panel.
class Border final : public IBorder {
 public:
  Border(const PanelTree& tree, Canvas& canvas) : tree_(tree), canvas_(canvas) {}

  void SetStyle(const BorderStyle& style) { style_ = style; }

  // IBorder:
  void Paint(RuntimePanel panel) override;
  void Paint(Rect rect) override;
  Inset GetInset() const override { return style_.inset; }
  int GetCornerRadius() const override { return style_.radius; }

 private:
  const PanelTree& tree_;
  Canvas& canvas_;
  BorderStyle style_;
};

}  // namespace skarl2::runtime
