#pragma once

#include <optional>
#include <string_view>

#include "Interfaces/runtime/Geometry.h"
#include "skarl2/controls/images/TextImage.h"

namespace skarl2 {

// Paints the cells of a ListPanel one after another. It is no panel, so moving it from cell to cell
// costs nothing and asks for no further repaint.
class CellRenderer {
 public:
  void SetFont(FontHandle font) { text_.SetFont(font); }
  void SetBackground(std::optional<Color> color) { background_ = color; }
  // A cell shows either a text or an image, which may be null.
  void SetText(std::u16string_view text, Color color);
  void SetImage(IImage* image);
  int GetContentWidth();

  void Paint(Rect cell);

 private:
  void FitText(int width);

  TextImage text_;
  IImage* image_ = nullptr;
  bool showsText_ = false;
  std::optional<Color> background_;
};

}  // namespace skarl2
