#pragma once

#include "skarl2/controls/buttons/Button.h"

namespace skarl2 {

class MarkImage;

// A button that stays in or out. Each press flips it and also posts "ButtonToggled" {state}.
class ToggleButton : public Button {
 public:
  ToggleButton(Panel* parent, std::string_view name, std::string_view textOrToken);

  // Button:
  const ClassMessageMap& GetMessageMap() const override;
  void SetSelected(bool selected) override;
  void DoClick() override;
  bool CanBeDefaultButton() const override { return false; }
  Color GetButtonFgColor() const override;

 protected:
  // Ends the scheme step of a toggle that shows its state by a mark before a bare text.
  void UseMarkLook(MarkImage& mark, IScheme& scheme);

  // Button:
  void ApplySchemeSettings(IScheme& scheme) override;
  void OnKeyCodePressed(KeyCode code) override;

 private:
  Color selectedColor_;
};

}  // namespace skarl2
