/*
 * Measures characters and draws them as coverage pictures, making both on first request and
 * keeping them. The constructor settles size, height and baseline, on which measuring and drawing
 * rest; a symbol font needs no face or baseline. GetGlyph draws a character with room around it,
 * then crops the picture and notes where it lies relative to the cell. Advances ignore the pixel
 * ratio and outlast a change of it, while glyphs do not.
 */
#include "host/runtime/drawing/Font.h"

#include <algorithm>

#include <QFontMetricsF>
#include <QPainter>

#include "Interfaces/Text.h"
#include "host/runtime/drawing/Conversions.h"
#include "host/runtime/drawing/Symbols.h"

namespace skarl2::runtime {

namespace {

constexpr int kMaxFontSize = 256;
constexpr int kUnderlineDrop = 2;

QString AsText(char32_t character) {
  return QString::fromUcs4(&character, 1);
}

// Cuts a picture down to the pixels that it covers.
Glyph Cropped(const QImage& picture, QPoint offset) {
  const QImage coverage = picture.convertToFormat(QImage::Format_Alpha8);
  QRect used;
  for (int y = 0; y < coverage.height(); ++y) {
    const uchar* row = coverage.constScanLine(y);
    for (int x = 0, wide = coverage.width(); x < wide; ++x) {
      if (row[x] != 0) used |= QRect(x, y, 1, 1);
    }
  }
  // A character without ink, such as a space, gives an empty glyph. Otherwise, with an offset of
  // -15,-15 and ink starting at 16,20, the glyph lies at 1,5 from the cell's corner.
  return used.isEmpty() ? Glyph() : Glyph{coverage.copy(used), offset + used.topLeft()};
}

}  // namespace

Font::Font(const FontStyle& style)
    : style_(style), symbols_(text::EqualsNoCase(style.family, kSymbolFontFamily)) {
  commonAdvances_.fill(kNotMeasured);
  style_.size = std::clamp(style.size, 1, kMaxFontSize);
  tall_ = std::min(style.tall, 2 * kMaxFontSize);
  if (symbols_) {
    if (tall_ <= 0) tall_ = style_.size;
    return;
  }
  face_.setFamily(ToQt(style.family));
  face_.setStyleHint(QFont::SansSerif, QFont::NoSubpixelAntialias);
  face_.setHintingPreference(QFont::PreferVerticalHinting);
  face_.setPixelSize(style_.size);
  face_.setWeight(static_cast<QFont::Weight>(std::clamp<int>(style.weight, 1, QFont::Black)));
  face_.setItalic(style.italic);

  // Capitals stand in the middle of the line.
  const QFontMetricsF metrics(face_);
  if (tall_ <= 0) tall_ = qRound(metrics.height());
  // With a height of 24 and capitals of 14 the baseline is 19, leaving 5 rows above the capitals
  // and 5 below.
  baseline_ = (tall_ + qRound(metrics.capHeight())) / 2;
}

int Font::GetAdvance(char32_t character) {
  if (symbols_) return character == U' ' ? style_.size / 4 : style_.size;
  const bool common = character < kCommonCharacters;
  if (common && commonAdvances_[character] != kNotMeasured) return commonAdvances_[character];
  const auto [entry, added] = advances_.try_emplace(character);
  if (added) entry->second = qRound(QFontMetricsF(face_).horizontalAdvance(AsText(character)));
  if (common) commonAdvances_[character] = entry->second;
  return entry->second;
}

const Glyph& Font::GetGlyph(char32_t character, double pixelRatio) {
  if (std::exchange(glyphPixelRatio_, pixelRatio) != pixelRatio) {
    glyphs_.clear();
    // These point into glyphs_, so they must be dropped along with it.
    commonGlyphs_.fill(nullptr);
  }
  const bool common = character < kCommonCharacters;
  if (common && commonGlyphs_[character]) return *commonGlyphs_[character];
  const auto [entry, added] = glyphs_.try_emplace(character);
  // Set before the glyph is drawn; the picture is later assigned into this same entry, so the
  // pointer stays right.
  if (common) commonGlyphs_[character] = &entry->second;
  if (!added) return entry->second;

  // Accents, italics and tails reach beyond the cell.
  const int margin = qRound(style_.size * pixelRatio * 0.75);
  const QSize cell = QSize(GetAdvance(character), tall_) * pixelRatio;
  QImage picture(cell + QSize(margin, margin) * 2, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.translate(margin, margin);
  painter.scale(pixelRatio, pixelRatio);
  DrawCharacter(painter, character);
  painter.end();
  return entry->second = Cropped(picture, {-margin, -margin});
}

void Font::DrawCharacter(QPainter& painter, char32_t character) {
  if (symbols_) {
    DrawSymbol(painter, character, QRectF(0, (tall_ - style_.size) / 2, style_.size, style_.size));
    return;
  }
  // Advances are whole pixels. Sharing the difference between both sides keeps the spacing even.
  const QString shape = AsText(character);
  const int advance = GetAdvance(character);
  // Negative when the advance was rounded down: a width of 9.4 in an advance of 9 starts the shape
  // at -0.2.
  const qreal slack = advance - QFontMetricsF(face_).horizontalAdvance(shape);
  painter.setFont(face_);
  painter.setPen(Qt::white);
  painter.drawText(QPointF(slack / 2, baseline_), shape);
  // Spans the whole advance, so that the lines under neighbouring characters join.
  if (style_.underline) painter.fillRect(0, baseline_ + kUnderlineDrop - 1, advance, 1, Qt::white);
}

}  // namespace skarl2::runtime
