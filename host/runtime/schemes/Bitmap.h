#pragma once

#include <optional>

#include <QByteArray>
#include <QImage>

#include "Interfaces/runtime/IImage.h"

namespace skarl2::runtime {

class Canvas;

// An SVG or PNG picture, rendered sharply at whatever size it is given. Its content is measured
// only when its size is first wanted, as reading the size of an SVG parses the whole of it.
class Bitmap final : public IImage {
 public:
  // Content that is no picture gives an empty image.
  Bitmap(Canvas& canvas, QByteArray content);

  // For the tray and the taskbar; null for an empty image.
  QImage RenderIcon() const;

  // IImage:
  void Paint() override;
  void SetPos(int x, int y) override { pos_ = {x, y}; }
  Size GetContentSize() override { return Measure(); }
  Size GetSize() const override { return size_ ? *size_ : Measure(); }
  void SetSize(int wide, int tall) override { size_ = {wide, tall}; }
  void SetColor(Color color) override { color_ = color; }

 private:
  static constexpr Color kUntinted = {255, 255, 255, 255};

  Size Measure() const;
  QImage Render(QSize pixels) const;

  Canvas& canvas_;
  QByteArray content_;
  mutable std::optional<Size> contentSize_;
  Point pos_;
  std::optional<Size> size_;  // The content's until one is given.
  Color color_ = kUntinted;
  QImage rendered_;
  QImage tinted_;
  std::optional<Color> tint_;  // Of `tinted_`.
};

}  // namespace skarl2::runtime
