/*
 * Draws a title bar button that has two looks, a normal one and a disabled one, and goes on taking
 * clicks in both. The scheme fills the two looks, and SetDisabledLook turns the chosen one into
 * the colours that Button holds, so it has to run again whenever the scheme is applied. GetBorder
 * goes by the same flag.
 */
#include "skarl2/controls/windows/FrameButton.h"

#include <cmath>

namespace skarl2 {
namespace {

constexpr float kSize = 18;
constexpr float kGlyphX = 2;
constexpr float kGlyphY = 1;

}  // namespace

FrameButton::FrameButton(Panel* parent, std::string_view glyph) : Button(parent, {}, glyph) {
  SetContentAlignment(ContentAlignment::kNorthWest);
  SetScale(1);
}

void FrameButton::SetScale(float scale) {
  // The size drops its fraction while the insets round up: a scale of 1.5 gives a 27 pixel square
  // with insets of 3 and 2.
  const int size = static_cast<int>(kSize * scale);
  SetSize(size, size);
  SetTextInset(static_cast<int>(std::ceil(kGlyphX * scale)),
               static_cast<int>(std::ceil(kGlyphY * scale)));
}

void FrameButton::SetDisabledLook(bool disabledLook) {
  disabledLook_ = disabledLook;
  const Look& look = disabledLook ? disabled_ : normal_;
  SetDefaultColor(look.fg, look.bg);
  // With an alpha of 0 the armed colour counts as unset, and the plain background stays when the
  // button is armed or pressed.
  const Color lit = armedBgColor_.a > 0 ? armedBgColor_ : look.bg;
  SetArmedColor(look.fg, lit);
  SetDepressedColor(look.fg, lit);
}

IBorder* FrameButton::GetBorder(bool depressed, bool, bool, bool) {
  if (disabledLook_) return disabled_.border;
  return depressed ? pressedBorder_ : normal_.border;
}

void FrameButton::ApplySchemeSettings(IScheme& scheme) {
  Button::ApplySchemeSettings(scheme);
  SetFont(scheme.GetFont("Marlett", IsProportional()));
  normal_ = {GetSchemeColor("TitleButtonFgColor", scheme),
             GetSchemeColor("TitleButtonBgColor", scheme), scheme.GetBorder("TitleButtonBorder")};
  disabled_ = {GetSchemeColor("TitleButtonDisabledFgColor", scheme),
               GetSchemeColor("TitleButtonDisabledBgColor", scheme),
               scheme.GetBorder("TitleButtonDisabledBorder")};
  armedBgColor_ = scheme.GetColor("TitleButtonArmedBgColor", {});
  pressedBorder_ = scheme.GetBorder("TitleButtonDepressedBorder");
  SetDisabledLook(disabledLook_);
}

void FrameButton::PerformLayout() {
  Button::PerformLayout();
  Repaint();
}

void FrameButton::OnMousePressed(MouseCode code) {
  // Button's own handler is not called. The capture set below lets the release reach this button
  // even when the cursor has left it.
  if (!IsEnabled() || !IsMouseClickEnabled(code) || !IsUseCaptureMouse()) return;
  SetSelected(true);
  Repaint();
  GetInput()->SetMouseCapture(GetRuntimePanel());
}

}  // namespace skarl2
