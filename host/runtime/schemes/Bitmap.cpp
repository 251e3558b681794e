#include "host/runtime/schemes/Bitmap.h"

#include <QBuffer>
#include <QImageReader>

#include "host/runtime/drawing/Canvas.h"

namespace skarl2::runtime {

namespace {

constexpr QSize kIconSize(64, 64);
constexpr QSize kMaxRenderedSize(4096, 4096);

QImage Tinted(const QImage& source, Color tint) {
  constexpr int kFull = 255;
  QImage image = source.convertToFormat(QImage::Format_ARGB32);
  for (QRgb& pixel : std::span(reinterpret_cast<QRgb*>(image.bits()),
                               static_cast<std::size_t>(image.width()) * image.height())) {
    pixel = qRgba(qRed(pixel) * tint.r / kFull, qGreen(pixel) * tint.g / kFull,
                  qBlue(pixel) * tint.b / kFull, qAlpha(pixel) * tint.a / kFull);
  }
  return image;
}

}  // namespace

Bitmap::Bitmap(Canvas& canvas, QByteArray content)
    : canvas_(canvas), content_(std::move(content)) {}

Size Bitmap::Measure() const {
  if (contentSize_) return *contentSize_;
  contentSize_.emplace();
  if (content_.isEmpty()) return {};
  QBuffer buffer;
  buffer.setData(content_);
  const QSize size = QImageReader(&buffer).size();
  if (size.isValid()) contentSize_ = {size.width(), size.height()};
  return *contentSize_;
}

QImage Bitmap::RenderIcon() const {
  return Render(kIconSize);
}

QImage Bitmap::Render(QSize pixels) const {
  if (Measure() == Size() || pixels.isEmpty()) return {};
  QBuffer buffer;
  buffer.setData(content_);
  QImageReader reader(&buffer);
  reader.setScaledSize(pixels);
  return reader.read();
}

void Bitmap::Paint() {
  if (!canvas_.GetContext()) return;
  const Size size = GetSize();
  const QSize pixels =
      (QSize(size.wide, size.tall) * canvas_.GetPixelRatio()).boundedTo(kMaxRenderedSize);
  if (rendered_.size() != pixels) {
    rendered_ = Render(pixels);
    rendered_.setDevicePixelRatio(canvas_.GetPixelRatio());
    tint_.reset();
  }
  if (tint_ != color_) {
    tinted_ = color_ == kUntinted ? rendered_ : Tinted(rendered_, color_);
    tint_ = color_;
  }
  canvas_.DrawImage(pos_, tinted_);
}

}  // namespace skarl2::runtime
