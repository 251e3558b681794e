#pragma once

#include "skarl2/controls/buttons/Button.h"

namespace skarl2 {

// A button that stays in or out. Each press flips it and also posts "ButtonToggled" {state}.
class ToggleButton : public Button {
 public:
  ToggleButton(Panel* parent, std::string_view name, std::string_view textOrToken);

  // Button:
  const ClassMessageMap& GetMessageMap() const override;
  void DoClick() override;
  bool CanBeDefaultButton() const override { return false; }
  Color GetButtonFgColor() const override;

 protected:
  void SetSelectedFgColor(Color color) { selectedColor_ = color; }

  // Button:
  void ApplySchemeSettings(IScheme& scheme) override;
  void OnKeyCodePressed(KeyCode code) override;

 private:
  Color selectedColor_;
};

}  // namespace skarl2
