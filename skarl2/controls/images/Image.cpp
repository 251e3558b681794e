/*
 * Forwards an image's drawing to the surface and adds the image's position to the coordinates on
 * the way, so that painting code can count from the image's own corner. Colour, font and text
 * position are state of the surface: one call sets them and later calls use them, so they must be
 * set before the drawing that needs them.
 */
#include "skarl2/controls/images/Image.h"

#include <vector>

#include "skarl2/controls/core/Toolkit.h"

namespace skarl2 {

void Image::SetColor(Color color) {
  color_ = color;
  DrawSetTextColor(color);
}

void Image::DrawSetColor(Color color) {
  GetSurface()->DrawSetColor(color);
}

void Image::DrawFilledRect(int x0, int y0, int x1, int y1) {
  GetSurface()->DrawFilledRect(pos_.x + x0, pos_.y + y0, pos_.x + x1, pos_.y + y1);
}

void Image::DrawOutlinedRect(int x0, int y0, int x1, int y1) {
  GetSurface()->DrawOutlinedRect(pos_.x + x0, pos_.y + y0, pos_.x + x1, pos_.y + y1);
}

void Image::DrawLine(int x0, int y0, int x1, int y1) {
  GetSurface()->DrawLine(pos_.x + x0, pos_.y + y0, pos_.x + x1, pos_.y + y1);
}

void Image::DrawPolyLine(std::span<const Point> points) {
  std::vector<Point> moved;
  for (Point point : points)
    moved.push_back(point + pos_);
  GetSurface()->DrawPolyLine(moved);
}

void Image::DrawSetTextFont(FontHandle font) {
  GetSurface()->DrawSetTextFont(font);
}

void Image::DrawSetTextColor(Color color) {
  GetSurface()->DrawSetTextColor(color);
}

void Image::DrawSetTextPos(int x, int y) {
  GetSurface()->DrawSetTextPos(pos_.x + x, pos_.y + y);
}

void Image::DrawPrintText(int x, int y, std::u16string_view text) {
  // The position has to come first, since the other overload prints wherever the surface's text
  // position stands.
  DrawSetTextPos(x, y);
  DrawPrintText(text);
}

void Image::DrawPrintText(std::u16string_view text) {
  GetSurface()->DrawPrintText(text);
}

void Image::DrawUnicodeChar(int x, int y, char16_t character) {
  DrawSetTextPos(x, y);
  DrawUnicodeChar(character);
}

void Image::DrawUnicodeChar(char16_t character) {
  GetSurface()->DrawUnicodeChar(character);
}

}  // namespace skarl2
