#pragma once

#include <span>
#include <string_view>

#include "Interfaces/runtime/Handles.h"
#include "Interfaces/runtime/IImage.h"

namespace skarl2 {

// The base of the images that the toolkit draws itself: it keeps a position, a size and a colour.
class Image : public IImage {
 public:
  Point GetPos() const { return pos_; }
  virtual Color GetColor() const { return color_; }

  // IImage:
  void SetPos(int x, int y) override { pos_ = {x, y}; }
  Size GetContentSize() override { return GetSize(); }
  Size GetSize() const override { return size_; }
  void SetSize(int wide, int tall) override { size_ = {wide, tall}; }
  // Also becomes the surface's text colour.
  void SetColor(Color color) override;

 protected:
  // The surface's drawing, relative to the image's position.
  void DrawSetColor(Color color);
  void DrawFilledRect(int x0, int y0, int x1, int y1);
  void DrawOutlinedRect(int x0, int y0, int x1, int y1);
  void DrawLine(int x0, int y0, int x1, int y1);
  void DrawPolyLine(std::span<const Point> points);
  void DrawSetTextFont(FontHandle font);
  void DrawSetTextColor(Color color);
  void DrawSetTextPos(int x, int y);
  void DrawPrintText(int x, int y, std::u16string_view text);
  void DrawPrintText(std::u16string_view text);
  void DrawUnicodeChar(int x, int y, char16_t character);
  void DrawUnicodeChar(char16_t character);

 private:
  Point pos_;
  Size size_;
  Color color_ = {255, 255, 255, 255};
};

}  // namespace skarl2
