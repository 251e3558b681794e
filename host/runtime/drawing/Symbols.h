#pragma once

#include <string_view>

class QPainter;
class QRectF;

// The shapes of arrows, check boxes, radio buttons and title buttons, which controls draw as
// characters of one font, in layers of different colours.
namespace skarl2::runtime {

inline constexpr std::string_view kSymbolFontFamily = "Marlett";

// Draws in white into a square cell. A character without a shape draws nothing.
void DrawSymbol(QPainter& painter, char32_t character, const QRectF& cell);

}  // namespace skarl2::runtime
