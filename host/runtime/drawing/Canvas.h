#pragma once

#include <memory>
#include <span>
#include <vector>

#include <QImage>

#include "Interfaces/runtime/Color.h"
#include "Interfaces/runtime/Geometry.h"
#include "Interfaces/runtime/Handles.h"

namespace skarl2::runtime {

struct Glyph;

// Draws into the window being painted, relative to the innermost context and clipped to it. Outside
// the paint pass it draws nothing.
class Canvas {
 public:
  // In the window's coordinates.
  struct Context {
    RuntimePanel panel = kNoPanel;
    Point origin;
    Rect clip;
  };

  Canvas();
  ~Canvas();

  // The target has the format RGB32.
  void Begin(QImage& target);
  void End();
  void Push(const Context& context) { contexts_.push_back(context); }
  void Pop();
  // Null when nothing that is drawn would show.
  const Context* GetContext() const;
  double GetPixelRatio() const { return pixelRatio_; }

  void Fill(Rect rect, Color color, int radius = 0);
  // A line of that width along the inside of the rectangle.
  void Outline(Rect rect, Color color, int width = 1, int radius = 0);
  void DrawLines(std::span<const Point> points, Color color);
  void DrawImage(Point position, const QImage& image);
  void DrawGlyph(Point cell, const Glyph& glyph, Color color);

 private:
  // The painter, set up for the innermost context; null when nothing would show.
  QPainter* Prepare(bool smooth);

  std::unique_ptr<QPainter> painter_;
  QImage* target_ = nullptr;
  double pixelRatio_ = 1;
  std::vector<Context> contexts_;
};

}  // namespace skarl2::runtime
