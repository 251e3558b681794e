#pragma once

#include "Interfaces/runtime/IScheme.h"
#include "skarl2/controls/images/Image.h"

namespace skarl2 {

class Button;

// The box or circle beside the text of a button, built up from glyphs of the symbol font.
class MarkImage : public Image {
 public:
  // The room before it, which the focus rectangle needs.
  static constexpr int kPreOffset = 6;

  void ApplySchemeSettings(IScheme& scheme, bool proportional);
  // A locked mark has no fill of its own, like a disabled one.
  void SetLocked(bool locked) { locked_ = locked; }

  // IImage:
  void Paint() override;

 protected:
  struct Shape {
    char16_t fill;
    char16_t upperRim;
    char16_t lowerRim;
    char16_t mark;
  };

  struct Colors {
    Color fill;
    Color upperRim;
    Color lowerRim;
    Color mark;
  };

  // `fallbacks` stand in for the colours that a scheme lacks.
  MarkImage(const Button& button, Shape shape, Colors fallbacks);

 private:
  Colors CurrentColors() const;
  void DrawGlyph(char16_t glyph, Color color);

  const Button& button_;
  Shape shape_;
  Colors fallbacks_;
  Colors colors_;
  Color armedRimColor_;
  FontHandle font_ = kNoFont;
  bool locked_ = false;
};

class CheckImage : public MarkImage {
 public:
  explicit CheckImage(const Button& button);
};

class RadioImage : public MarkImage {
 public:
  explicit RadioImage(const Button& button);
};

}  // namespace skarl2
