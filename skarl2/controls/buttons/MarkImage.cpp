/*
 * Draws a button's mark by laying glyphs of one font over each other, each in its own colour. The
 * scheme supplies the font, size and colours, and the button's state is read afresh at each paint,
 * so the image itself needs no telling when the button is armed or selected.
 */
#include "skarl2/controls/buttons/MarkImage.h"

#include "skarl2/controls/buttons/Button.h"

namespace skarl2 {
namespace {

// Gives the image some room until a scheme has supplied the font.
constexpr Size kSizeWithoutFont = {20, 13};

}  // namespace

MarkImage::MarkImage(const Button& button, Shape shape, Colors fallbacks)
    : button_(button), shape_(shape), fallbacks_(fallbacks) {
  SetSize(kSizeWithoutFont.wide, kSizeWithoutFont.tall);
}

CheckImage::CheckImage(const Button& button)
    : MarkImage(button, {.fill = u'g', .upperRim = u'e', .lowerRim = u'f', .mark = u'b'},
                {.fill = {62, 70, 55, 255},
                 .upperRim = {20, 20, 20, 255},
                 .lowerRim = {90, 90, 90, 255},
                 .mark = {20, 20, 20, 255}}) {}

RadioImage::RadioImage(const Button& button)
    : MarkImage(button, {.fill = u'n', .upperRim = u'j', .lowerRim = u'k', .mark = u'h'},
                {.fill = {150, 150, 150, 0},
                 .upperRim = {20, 20, 20, 0},
                 .lowerRim = {90, 90, 90, 0},
                 .mark = {20, 20, 20, 0}}) {}

void MarkImage::ApplySchemeSettings(IScheme& scheme, bool proportional) {
  colors_ = {scheme.GetColor("CheckBgColor", fallbacks_.fill),
             scheme.GetColor("CheckButtonBorder1", fallbacks_.upperRim),
             scheme.GetColor("CheckButtonBorder2", fallbacks_.lowerRim),
             scheme.GetColor("CheckButtonCheck", fallbacks_.mark)};
  // Falls back to the lower rim's colour, so `colors_` must be filled before this.
  armedRimColor_ = scheme.GetColor("CheckButtonArmedBorder", colors_.lowerRim);
  font_ = scheme.GetFont("Marlett", proportional);
  // The fill glyph alone sets the width, since the others are drawn over it.
  SetSize(GetSurface()->GetCharacterWidth(font_, shape_.fill), GetSurface()->GetFontTall(font_));
}

MarkImage::Colors MarkImage::CurrentColors() const {
  Colors colors = colors_;
  if (!button_.IsEnabled()) colors.mark = button_.GetDisabledFgColor2();
  // Disabled or locked, the fill blends into the button and arming no longer lights the rims.
  // Locked but enabled, the mark keeps its normal colour.
  if (!button_.IsEnabled() || locked_) {
    colors.fill = button_.GetBgColor();
  } else if (button_.IsArmed()) {
    colors.upperRim = colors.lowerRim = armedRimColor_;
  }
  return colors;
}

void MarkImage::Paint() {
  const Colors colors = CurrentColors();
  DrawSetTextFont(font_);
  // The fill goes first, or it would cover the rims and the mark.
  DrawGlyph(shape_.fill, colors.fill);
  DrawGlyph(shape_.upperRim, colors.upperRim);
  DrawGlyph(shape_.lowerRim, colors.lowerRim);
  if (button_.IsSelected()) DrawGlyph(shape_.mark, colors.mark);
}

void MarkImage::DrawGlyph(char16_t glyph, Color color) {
  DrawSetTextColor(color);
  DrawUnicodeChar(0, 0, glyph);
}

}  // namespace skarl2
