/*
 * Keeps a button in or out between clicks. A click reaches DoClick, which flips the state through
 * the virtual SetSelected and then tells the listeners, while the colour code reads that same
 * state. UseMarkLook takes the colour that ApplySchemeSettings loads, so a derived class has to
 * run that step first.
 */
#include "skarl2/controls/buttons/ToggleButton.h"

#include "skarl2/controls/buttons/MarkImage.h"

namespace skarl2 {

ToggleButton::ToggleButton(Panel* parent, std::string_view name, std::string_view textOrToken)
    : Button(parent, name, textOrToken) {
  SetButtonActivationType(ButtonActivationType::kOnPress);
}

const ClassMessageMap& ToggleButton::GetMessageMap() const {
  static const auto& map = DefineMessageMap("ToggleButton", Button::GetMessageMap());
  return map;
}

void ToggleButton::SetSelected(bool selected) {
  ForceDepressed(selected);
  Button::SetSelected(selected);
}

void ToggleButton::DoClick() {
  // An override of SetSelected runs here too, so the message below reads the state afresh instead
  // of reusing the value asked for.
  SetSelected(!IsSelected());
  FireActionSignal();
  PostActionSignal(MakeKeyValues("ButtonToggled", "state", IsSelected()));
}

Color ToggleButton::GetButtonFgColor() const {
  return IsSelected() ? selectedColor_ : Button::GetButtonFgColor();
}

void ToggleButton::ApplySchemeSettings(IScheme& scheme) {
  Button::ApplySchemeSettings(scheme);
  // A scheme without BrightControlText falls back to the panel's ControlText colour.
  selectedColor_ = scheme.GetColor("BrightControlText", GetSchemeColor("ControlText", scheme));
}

void ToggleButton::UseMarkLook(MarkImage& mark, IScheme& scheme) {
  SetDefaultColor(GetSchemeColor("FgColor", scheme), GetBgColor());
  SetArmedColor(selectedColor_, GetBgColor());
  SetDepressedColor(selectedColor_, GetBgColor());
  SetPaintBackgroundEnabled(false);
  mark.ApplySchemeSettings(scheme, IsProportional());
  SetImageAtIndex(0, &mark, MarkImage::kPreOffset);
}

void ToggleButton::OnKeyCodePressed(KeyCode code) {
  // Enter belongs to the window's default button.
  if (code != KeyCode::kEnter) Button::OnKeyCodePressed(code);
}

}  // namespace skarl2
