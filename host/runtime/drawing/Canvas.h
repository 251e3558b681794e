#pragma once

#include <memory>
#include <optional>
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

  // The target has the format RGB32. Drawing stays within the area, in the window's coordinates,
  // which starts out in the background colour; the rest of the target is kept.
  void Begin(QImage& target, Color background, Rect area);
  void End();
  void Push(const Context& context);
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
  struct OpaqueFill {
    Rect area;  // In the target's pixels.
    QRgb pixel;
  };

  QRgb* Row(int y) const;
  // A glyph's pixels in a colour on a background.
  const QImage& GetTinted(const Glyph& glyph, Color color, QRgb below);
  // Waits for what is drawn next, which may cover the area.
  void WaitToFill(Rect area, QRgb pixel);
  void FillWaiting();
  void FillArea(Rect area, QRgb pixel);
  // So much of the waiting fills as lies within, or all of them.
  void FillWaitingWithin(Rect reach);
  // The painter, set up for the innermost context; null when nothing would show. What it is to draw
  // stays within `reach`, in the target's pixels, when that is given.
  QPainter* Prepare(bool smooth, std::optional<Rect> reach = std::nullopt);

  std::unique_ptr<QPainter> painter_;
  QImage* target_ = nullptr;
  uchar* pixels_ = nullptr;
  qsizetype rowBytes_ = 0;
  QRect targetRect_;
  // Fills that are yet to be done, in order, unless others cover them first.
  static constexpr std::size_t kMaxWaitingFills = 16;
  std::vector<OpaqueFill> waitingFills_;
  // Room for the fills that stay waiting, kept to spare allocating on each glyph.
  std::vector<OpaqueFill> keptFills_;
  double pixelRatio_ = 1;
  Rect area_;
  std::vector<Context> contexts_;
  // Whether the painter is set up for the innermost context, and then whether it smooths.
  std::optional<bool> prepared_;
};

}  // namespace skarl2::runtime
