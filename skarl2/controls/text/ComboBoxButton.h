#pragma once

#include "skarl2/controls/buttons/Button.h"

namespace skarl2 {

// The arrow of a combo box. It acts on the press, and leaves it to the box to disarm it.
class ComboBoxButton : public Button {
 public:
  ComboBoxButton(Panel* parent, std::string_view name, std::string_view text);

  // Button:
  Color GetButtonBgColor() const override;
  using Button::OnCursorEntered;

 private:
  // Button:
  IBorder* GetBorder(bool, bool, bool, bool) override { return nullptr; }
  void ApplySchemeSettings(IScheme& scheme) override;
  void OnCursorExited() override;

  Color disabledBgColor_;
};

}  // namespace skarl2
