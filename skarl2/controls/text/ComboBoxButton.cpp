/*
 * Draws the arrow in the scheme's menu button colours and passes the cursor's exit on to the
 * parent, in place of Button's own handling.
 */
#include "skarl2/controls/text/ComboBoxButton.h"

#include "skarl2/controls/core/Messages.h"

namespace skarl2 {

ComboBoxButton::ComboBoxButton(Panel* parent, std::string_view name, std::string_view text)
    : Button(parent, name, text) {
  SetButtonActivationType(ButtonActivationType::kOnPress);
}

Color ComboBoxButton::GetButtonBgColor() const {
  return IsEnabled() ? Button::GetButtonBgColor() : disabledBgColor_;
}

// The base class goes first, so the font, inset and colours set here replace whatever it chose.
void ComboBoxButton::ApplySchemeSettings(IScheme& scheme) {
  constexpr int kArrowInset = 3;
  Button::ApplySchemeSettings(scheme);
  SetFont(scheme.GetFont("Marlett", IsProportional()));
  SetContentAlignment(ContentAlignment::kWest);
  SetTextInset(kArrowInset, 0);

  const Color background = GetSchemeColor("MenuButton/ButtonBgColor", scheme);
  const Color armedArrow = GetSchemeColor("MenuButton/ArmedArrowColor", scheme);
  SetDefaultColor(GetSchemeColor("MenuButton/ButtonArrowColor", scheme), background);
  SetArmedColor(armedArrow, background);
  SetDepressedColor(armedArrow, background);
  disabledBgColor_ = GetSchemeColor("ControlBG", scheme);
}

void ComboBoxButton::OnCursorExited() {
  // Button::OnCursorExited isn't called, so the button stays as it was until the parent reacts.
  SendToParent(MakeKeyValues(msg::kCursorExited));
}

}  // namespace skarl2
