#include "host/runtime/drawing/Symbols.h"

#include <QPainter>
#include <QPainterPath>

namespace skarl2::runtime {

namespace {

// Shapes are drawn on a grid of this many units. Each lies so that it is centred once its control
// has applied its own offset.
constexpr qreal kGrid = 16;

constexpr qreal kRimWidth = 1;
constexpr qreal kLineWidth = 1.5;
constexpr qreal kMarkWidth = 2;

constexpr QRectF kBox(1, 0, 14, 14);
constexpr qreal kBoxRadius = 3;
constexpr qreal kDiscRadius = kBox.width() / 2;
constexpr qreal kDotRadius = 3.5;

enum class Half { kUpperLeft, kLowerRight };

void Stroke(QPainter& painter, qreal width, std::initializer_list<QPointF> points) {
  painter.setPen(QPen(Qt::white, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPolyline(points.begin(), static_cast<int>(points.size()));
}

void Fill(QPainter& painter, const QRectF& rect, qreal radius) {
  QPainterPath path;
  path.addRoundedRect(rect, radius, radius);
  painter.fillPath(path, Qt::white);
}

void Outline(QPainter& painter, const QRectF& rect, qreal radius) {
  constexpr qreal kHalf = kRimWidth / 2;
  painter.setPen(QPen(Qt::white, kRimWidth));
  painter.drawRoundedRect(rect.adjusted(kHalf, kHalf, -kHalf, -kHalf), radius - kHalf,
                          radius - kHalf);
}

// The two halves share no pixel, so in one colour they make a seamless rim.
void HalfRim(QPainter& painter, qreal radius, Half half) {
  QPainterPath side;
  side.addPolygon(QPolygonF({kBox.bottomLeft(), kBox.topRight(),
                             half == Half::kUpperLeft ? kBox.topLeft() : kBox.bottomRight()}));
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setClipPath(side);
  painter.setRenderHint(QPainter::Antialiasing);
  Outline(painter, kBox, radius);
}

void Dots(QPainter& painter, std::initializer_list<QPointF> corners) {
  for (const QPointF corner : corners)
    Fill(painter, QRectF(corner, QSizeF(2, 2)), 0.5);
}

void DrawOnGrid(QPainter& painter, char32_t character) {
  switch (character) {
    // Arrows: up, down, left and right.
    case U't':
      return Stroke(painter, kLineWidth, {{4.5, 9.75}, {8, 6.25}, {11.5, 9.75}});
    case U'u':
      return Stroke(painter, kLineWidth, {{4.5, 6.5}, {8, 10}, {11.5, 6.5}});
    case U'w':
      return Stroke(painter, kLineWidth, {{9.75, 4.5}, {6.25, 8}, {9.75, 11.5}});
    case U'4':
      return Stroke(painter, kLineWidth, {{6.25, 4.5}, {9.75, 8}, {6.25, 11.5}});

    // A check box: its ground, its rim, its mark, and the lighter mark of a menu item.
    case U'g':
      return Fill(painter, kBox, kBoxRadius);
    case U'e':
      return HalfRim(painter, kBoxRadius, Half::kUpperLeft);
    case U'f':
      return HalfRim(painter, kBoxRadius, Half::kLowerRight);
    case U'b':
      return Stroke(painter, kMarkWidth, {{4.75, 6.25}, {7, 8.5}, {11.25, 3.5}});
    case U'a':
      return Stroke(painter, kLineWidth, {{4, 6.25}, {6.75, 9}, {12, 3}});

    // A radio button: its ground, its rim and its dot.
    case U'n':
      return Fill(painter, kBox, kDiscRadius);
    case U'j':
      return HalfRim(painter, kDiscRadius, Half::kUpperLeft);
    case U'k':
      return HalfRim(painter, kDiscRadius, Half::kLowerRight);
    case U'h': {
      constexpr qreal kGap = kDiscRadius - kDotRadius;
      return Fill(painter, kBox.adjusted(kGap, kGap, -kGap, -kGap), kDotRadius);
    }

    // Title buttons: minimise, maximise and close.
    case U'0':
      return Stroke(painter, kRimWidth, {{2.5, 8.5}, {11.5, 8.5}});
    case U'1':
      return Outline(painter, {2, 3, 10, 10}, kLineWidth);
    case U'r':
      Stroke(painter, kLineWidth, {{3, 4}, {11, 12}});
      return Stroke(painter, kLineWidth, {{11, 4}, {3, 12}});

    // The corner grip. Its first layer alone stands for "minimise to the tray".
    case U'o':
      return Dots(painter, {{11, 11}});
    case U'p':
      return Dots(painter, {{11, 3}, {7, 7}, {11, 7}, {3, 11}, {7, 11}, {11, 11}});
  }
}

}  // namespace

void DrawSymbol(QPainter& painter, char32_t character, const QRectF& cell) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(cell.topLeft());
  painter.scale(cell.width() / kGrid, cell.height() / kGrid);
  DrawOnGrid(painter, character);
  painter.restore();
}

}  // namespace skarl2::runtime
