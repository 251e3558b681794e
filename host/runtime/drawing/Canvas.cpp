#include "host/runtime/drawing/Canvas.h"

#include <algorithm>

#include <QPainter>

#include "host/runtime/core/Rects.h"
#include "host/runtime/drawing/Conversions.h"
#include "host/runtime/drawing/Font.h"

namespace skarl2::runtime {

namespace {

constexpr int kOpaque = 255;

QRgb Blend(QRgb below, Color color, int opacity) {
  const auto mix = [&](int from, int to) { return from + (to - from) * opacity / kOpaque; };
  return qRgb(mix(qRed(below), color.r), mix(qGreen(below), color.g), mix(qBlue(below), color.b));
}

}  // namespace

Canvas::Canvas() = default;

Canvas::~Canvas() = default;

void Canvas::Begin(QImage& target) {
  target_ = &target;
  pixelRatio_ = target.devicePixelRatio();
  painter_ = std::make_unique<QPainter>(&target);
  contexts_.clear();
}

void Canvas::End() {
  painter_.reset();
  target_ = nullptr;
  contexts_.clear();
}

void Canvas::Pop() {
  if (!contexts_.empty()) contexts_.pop_back();
}

const Canvas::Context* Canvas::GetContext() const {
  const bool shows = painter_ && !contexts_.empty() && !contexts_.back().clip.IsEmpty();
  return shows ? &contexts_.back() : nullptr;
}

void Canvas::Fill(Rect rect, Color color, int radius) {
  const Context* context = GetContext();
  if (!context || color.a == 0) return;
  if (Intersection(Moved(rect, context->origin), context->clip).IsEmpty()) return;
  QPainter* painter = Prepare(radius > 0);
  if (radius <= 0) {
    painter->fillRect(ToQt(rect), ToQt(color));
    return;
  }
  const qreal rounding = std::min<qreal>(radius, std::min(rect.wide, rect.tall) / 2.0);
  painter->setPen(Qt::NoPen);
  painter->setBrush(ToQt(color));
  painter->drawRoundedRect(ToQt(rect), rounding, rounding);
}

void Canvas::Outline(Rect rect, Color color, int width, int radius) {
  if (color.a == 0 || width <= 0) return;
  const Rect inside = Shrunk(rect, {width, width, width, width});
  if (inside.IsEmpty()) {
    Fill(rect, color, radius);
  } else if (radius <= 0) {
    Fill({rect.x, rect.y, rect.wide, width}, color);
    Fill({rect.x, inside.Bottom(), rect.wide, width}, color);
    Fill({rect.x, inside.y, width, inside.tall}, color);
    Fill({inside.Right(), inside.y, width, inside.tall}, color);
  } else if (QPainter* painter = Prepare(true)) {
    const qreal half = width / 2.0;
    const qreal rounding = std::min<qreal>(radius, std::min(rect.wide, rect.tall) / 2.0) - half;
    painter->setPen(QPen(ToQt(color), width));
    painter->setBrush(Qt::NoBrush);
    painter->drawRoundedRect(QRectF(ToQt(rect)).adjusted(half, half, -half, -half), rounding,
                             rounding);
  }
}

void Canvas::DrawLines(std::span<const Point> points, Color color) {
  QPainter* painter = Prepare(true);
  if (!painter) return;
  constexpr QPointF kPixelCenter(0.5, 0.5);
  QPolygonF line;
  for (const Point point : points)
    line << QPointF(point.x, point.y) + kPixelCenter;
  painter->setPen(QPen(ToQt(color), 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  painter->drawPolyline(line);
}

void Canvas::DrawImage(Point position, const QImage& image) {
  if (QPainter* painter = Prepare(false)) painter->drawImage(position.x, position.y, image);
}

// Text is most of what is drawn, so it goes straight to the pixels.
void Canvas::DrawGlyph(Point cell, const Glyph& glyph, Color color) {
  const Context* context = GetContext();
  if (!context || glyph.coverage.isNull()) return;
  const auto toPixels = [&](Point point) { return QPoint(point.x, point.y) * pixelRatio_; };
  const QRect place(toPixels(cell + context->origin) + glyph.offset, glyph.coverage.size());
  const QRect clip(toPixels(TopLeft(context->clip)),
                   QSize(context->clip.wide, context->clip.tall) * pixelRatio_);
  const Rect area = FromQt(place & clip & target_->rect());
  for (int y = area.y; y < area.Bottom(); ++y) {
    const uchar* coverage = glyph.coverage.constScanLine(y - place.y()) + (area.x - place.x());
    QRgb* pixels = reinterpret_cast<QRgb*>(target_->scanLine(y)) + area.x;
    for (int x = 0; x < area.wide; ++x) {
      if (coverage[x] != 0) pixels[x] = Blend(pixels[x], color, coverage[x] * color.a / kOpaque);
    }
  }
}

QPainter* Canvas::Prepare(bool smooth) {
  const Context* context = GetContext();
  if (!context) return nullptr;
  painter_->setRenderHint(QPainter::Antialiasing, smooth);
  painter_->setTransform(QTransform::fromTranslate(context->origin.x, context->origin.y));
  painter_->setClipRect(ToQt(Moved(context->clip, Point() - context->origin)));
  return painter_.get();
}

}  // namespace skarl2::runtime
