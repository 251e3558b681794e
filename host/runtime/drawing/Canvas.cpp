#include "host/runtime/drawing/Canvas.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include <QPainter>
#include <QtMath>

#include "host/runtime/core/Rects.h"
#include "host/runtime/drawing/Conversions.h"
#include "host/runtime/drawing/Font.h"

namespace skarl2::runtime {

namespace {

constexpr int kOpaque = 255;

// The quotient by 255 of a product of two bytes, without dividing.
constexpr int DivideByOpaque(int product) {
  return (product + 1 + (product >> 8)) >> 8;
}

// Mixes a share `opacity` of the colour into the pixel, two channels at a time, each rounded.
QRgb Blend(QRgb below, QRgb color, uint opacity) {
  constexpr uint kRedBlue = 0xff00ff, kGreen = 0x00ff00;
  const uint rest = kOpaque - opacity;
  uint redBlue = (color & kRedBlue) * opacity + (below & kRedBlue) * rest;
  uint green = (color & kGreen) * opacity + (below & kGreen) * rest;
  redBlue = ((redBlue + ((redBlue >> 8) & kRedBlue) + 0x800080) >> 8) & kRedBlue;
  green = ((green + ((green >> 8) & kGreen) + 0x8000) >> 8) & kGreen;
  return 0xff000000 | redBlue | green;
}

// Whether the one reaches across the whole width of the other.
bool Spans(Rect one, Rect other) {
  return one.x <= other.x && one.Right() >= other.Right();
}

// What lies outside the rows of a rectangle that reaches across all of another; all of that one
// otherwise. At most two pieces, above and below.
struct Outside {
  std::array<Rect, 2> pieces;
  int count = 0;

  const Rect* begin() const { return pieces.data(); }
  const Rect* end() const { return pieces.data() + count; }
};

Outside RowsOutside(Rect rect, Rect rows) {
  if (!Spans(rows, rect) || Intersection(rect, rows).IsEmpty()) return {{rect}, 1};
  Outside outside;
  if (rows.y > rect.y)
    outside.pieces[outside.count++] = {rect.x, rect.y, rect.wide, rows.y - rect.y};
  if (rows.Bottom() < rect.Bottom())
    outside.pieces[outside.count++] = {rect.x, rows.Bottom(), rect.wide,
                                       rect.Bottom() - rows.Bottom()};
  return outside;
}

// Rows of pixels in memory.
struct Rows {
  QRgb* first;
  qsizetype bytesApart;

  QRgb* operator[](int y) const {
    return reinterpret_cast<QRgb*>(reinterpret_cast<uchar*>(first) + y * bytesApart);
  }
};

// Blends the colour into the pixels as far as the coverage, from that point on, covers them.
void BlendCoverage(const QImage& coverage, QPoint from, Color color, Rows pixels, Size size) {
  const QRgb solid = qRgb(color.r, color.g, color.b);
  const auto draw = [&](auto opacityOf) {
    for (int y = 0; y < size.tall; ++y) {
      const uchar* covered = coverage.constScanLine(from.y() + y) + from.x();
      QRgb* row = pixels[y];
      for (int x = 0; x < size.wide; ++x) {
        if (covered[x] == 0) continue;
        const uint opacity = opacityOf(covered[x]);
        row[x] = opacity == kOpaque ? solid : Blend(row[x], solid, opacity);
      }
    }
  };
  if (color.a == kOpaque) {
    draw([](uint covered) { return covered; });
  } else {
    draw([&](uint covered) { return DivideByOpaque(covered * color.a); });
  }
}

}  // namespace

Canvas::Canvas() = default;

Canvas::~Canvas() = default;

void Canvas::Begin(QImage& target, Color background, Rect area) {
  target_ = &target;
  pixelRatio_ = target.devicePixelRatio();
  area_ = area;
  pixels_ = target.bits();  // Before the painter, which would share the pixels otherwise.
  rowBytes_ = target.bytesPerLine();
  targetRect_ = target.rect();
  painter_ = std::make_unique<QPainter>(&target);
  contexts_.clear();
  prepared_.reset();
  waitingFills_.clear();
  const QRect inPixels(QPoint(area.x, area.y) * pixelRatio_,
                       QSize(area.wide, area.tall) * pixelRatio_);
  WaitToFill(FromQt(inPixels & target.rect()), qRgb(background.r, background.g, background.b));
}

void Canvas::End() {
  FillWaiting();
  painter_.reset();
  target_ = nullptr;
  pixels_ = nullptr;
  contexts_.clear();
}

void Canvas::Push(const Context& context) {
  contexts_.push_back(context);
  contexts_.back().clip = Intersection(context.clip, area_);
  prepared_.reset();
}

void Canvas::Pop() {
  if (!contexts_.empty()) contexts_.pop_back();
  prepared_.reset();
}

const Canvas::Context* Canvas::GetContext() const {
  const bool shows = painter_ && !contexts_.empty() && !contexts_.back().clip.IsEmpty();
  return shows ? &contexts_.back() : nullptr;
}

void Canvas::Fill(Rect rect, Color color, int radius) {
  const Context* context = GetContext();
  if (!context || color.a == 0) return;
  const Rect area = Intersection(Moved(rect, context->origin), context->clip);
  if (area.IsEmpty()) return;
  const bool direct = color.a == kOpaque && pixelRatio_ == 1;
  // Most of what is filled is a plain opaque rectangle, whose pixels need no painter. Panels often
  // fill over the whole of what was filled just before, which then need not be filled at all.
  if (radius <= 0 && direct) {
    const Rect inside = Intersection(area, FromQt(targetRect_));
    if (inside.IsEmpty()) return;
    WaitToFill(inside, qRgb(color.r, color.g, color.b));
    return;
  }
  if (radius <= 0) {
    Prepare(false)->fillRect(ToQt(rect), ToQt(color));
    return;
  }
  const qreal rounding = std::min<qreal>(radius, std::min(rect.wide, rect.tall) / 2.0);
  const int corners = qCeil(rounding);
  const auto fillRounded = [&](QPainter* painter, Rect shape) {
    painter->setPen(Qt::NoPen);
    painter->setBrush(ToQt(color));
    painter->drawRoundedRect(ToQt(shape), rounding, rounding);
  };
  if (!direct || rect.tall <= 2 * corners) {
    fillRounded(Prepare(true), rect);
    return;
  }
  // Only the rows of the corners need the painter, and they look the same on a shorter shape.
  const Rect top = {rect.x, rect.y, rect.wide, corners};
  const Rect bottom = {rect.x, rect.Bottom() - corners, rect.wide, corners};
  for (const auto& [rows, shape] : {std::pair(top, Rect{top.x, top.y, top.wide, 2 * corners}),
                                    std::pair(bottom, Rect{bottom.x, bottom.Bottom() - 2 * corners,
                                                           bottom.wide, 2 * corners})}) {
    const Rect reach = Intersection(Moved(rows, context->origin), context->clip);
    if (reach.IsEmpty()) continue;
    QPainter* painter = Prepare(true, reach);
    painter->setClipRect(ToQt(Moved(reach, Point() - context->origin)));
    fillRounded(painter, shape);
    prepared_.reset();
  }
  Fill({rect.x, rect.y + corners, rect.wide, rect.tall - 2 * corners}, color);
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
  const Rect area = Intersection(Intersection(FromQt(place), FromQt(clip)), FromQt(targetRect_));
  if (area.IsEmpty()) return;
  if (pixelRatio_ == 1) {
    FillWaitingWithin(area);
  } else {
    FillWaiting();
  }
  const QPoint inGlyph = QPoint(area.x, area.y) - place.topLeft();
  const QRgb below = Row(area.y)[area.x];
  bool onPlainGround = true;
  for (int y = area.y; y < area.Bottom() && onPlainGround; ++y) {
    const QRgb* row = Row(y) + area.x;
    QRgb differences = 0;
    for (int x = 0; x < area.wide; ++x)
      differences |= row[x] ^ below;
    onPlainGround = differences == 0;
  }
  if (!onPlainGround) {
    BlendCoverage(glyph.coverage, inGlyph, color, {Row(area.y) + area.x, rowBytes_},
                  {area.wide, area.tall});
    return;
  }
  // Text lies mostly on a plain background, so its pixels there are made once and copied.
  const QImage& tinted = GetTinted(glyph, color, below);
  const qsizetype fromBytes = tinted.bytesPerLine();
  const uchar* from = tinted.constBits() + inGlyph.y() * fromBytes + inGlyph.x() * sizeof(QRgb);
  for (int y = 0; y < area.tall; ++y, from += fromBytes)
    std::copy_n(reinterpret_cast<const QRgb*>(from), area.wide, Row(area.y + y) + area.x);
}

const QImage& Canvas::GetTinted(const Glyph& glyph, Color color, QRgb below) {
  // Enough for a few colours of text on a few backgrounds.
  constexpr std::size_t kMaxTints = 6;
  const QRgb tint = qRgba(color.r, color.g, color.b, color.a);
  std::vector<Glyph::Tint>& tints = glyph.tints;
  for (const Glyph::Tint& each : tints) {
    if (each.color == tint && each.below == below) return each.pixels;
  }
  if (tints.size() >= kMaxTints) tints.erase(tints.begin());
  QImage pixels(glyph.coverage.size(), QImage::Format_RGB32);
  pixels.fill(below);
  BlendCoverage(glyph.coverage, {}, color,
                {reinterpret_cast<QRgb*>(pixels.bits()), pixels.bytesPerLine()},
                {pixels.width(), pixels.height()});
  return tints.emplace_back(tint, below, std::move(pixels)).pixels;
}

QRgb* Canvas::Row(int y) const {
  return reinterpret_cast<QRgb*>(pixels_ + y * rowBytes_);
}

void Canvas::FillArea(Rect area, QRgb pixel) {
  if (area.IsEmpty()) return;
  // Copying memory is quicker than storing a pixel at a time, so the first row grows by doubling
  // and the others are copies of it.
  constexpr int kStoredOneByOne = 8;
  QRgb* first = Row(area.y) + area.x;
  std::fill_n(first, std::min(area.wide, kStoredOneByOne), pixel);
  for (int done = kStoredOneByOne; done < area.wide; done *= 2)
    std::memcpy(first + done, first, std::min(done, area.wide - done) * sizeof(QRgb));
  for (int y = area.y + 1; y < area.Bottom(); ++y)
    std::memcpy(Row(y) + area.x, first, area.wide * sizeof(QRgb));
}

void Canvas::WaitToFill(Rect area, QRgb pixel) {
  // The rows that the new fill covers of earlier ones need not be filled.
  keptFills_.clear();
  for (const OpaqueFill& each : waitingFills_) {
    for (const Rect rest : RowsOutside(each.area, area))
      keptFills_.push_back({rest, each.pixel});
  }
  keptFills_.push_back({area, pixel});
  std::swap(waitingFills_, keptFills_);
  if (waitingFills_.size() > kMaxWaitingFills) FillWaiting();
}

void Canvas::FillWaiting() {
  for (const auto& [area, pixel] : waitingFills_)
    FillArea(area, pixel);
  waitingFills_.clear();
}

void Canvas::FillWaitingWithin(Rect reach) {
  // Each glyph asks, and mostly nothing waits where it lies.
  bool meets = false, byRows = true;
  for (const OpaqueFill& each : waitingFills_) {
    if (Intersection(each.area, reach).IsEmpty()) continue;
    meets = true;
    // Rows across the whole of each fill that they meet can be filled on their own.
    byRows = byRows && Spans(reach, each.area);
  }
  if (!meets) return;
  if (!byRows) {
    FillWaiting();
    return;
  }
  keptFills_.clear();
  for (const auto& [area, pixel] : waitingFills_) {
    FillArea(Intersection(area, reach), pixel);
    for (const Rect rest : RowsOutside(area, reach))
      keptFills_.push_back({rest, pixel});
  }
  std::swap(waitingFills_, keptFills_);
}

QPainter* Canvas::Prepare(bool smooth, std::optional<Rect> reach) {
  const Context* context = GetContext();
  if (!context) return nullptr;
  if (reach && pixelRatio_ == 1) {
    FillWaitingWithin(*reach);
  } else {
    FillWaiting();
  }
  if (prepared_ != smooth) painter_->setRenderHint(QPainter::Antialiasing, smooth);
  // The painter keeps its place and clip until the context changes.
  if (!prepared_) {
    painter_->setTransform(QTransform::fromTranslate(context->origin.x, context->origin.y));
    painter_->setClipRect(ToQt(Moved(context->clip, Point() - context->origin)));
  }
  prepared_ = smooth;
  return painter_.get();
}

}  // namespace skarl2::runtime
