#pragma once

#include <optional>

#include "Interfaces/runtime/IScheme.h"

namespace skarl2::runtime {

struct Runtime;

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
  explicit Border(Runtime& runtime) : runtime_(runtime) {}

  void SetStyle(const BorderStyle& style) { style_ = style; }

  // IBorder:
  void Paint(RuntimePanel panel) override;
  void Paint(Rect rect) override;
  Inset GetInset() const override { return style_.inset; }
  int GetCornerRadius() const override { return style_.radius; }

 private:
  Runtime& runtime_;
  BorderStyle style_;
};

}  // namespace skarl2::runtime
