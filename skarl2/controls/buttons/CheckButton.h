#pragma once

#include "skarl2/controls/buttons/MarkImage.h"
#include "skarl2/controls/buttons/ToggleButton.h"

namespace skarl2 {

// A toggle drawn as a box with a check mark.
class CheckButton : public ToggleButton {
 public:
  CheckButton(Panel* parent, std::string_view name, std::string_view textOrToken);

  // While it is not checkable, neither a click nor `SetSelected` changes the check.
  void SetCheckButtonCheckable(bool checkable);

  // ToggleButton:
  const ClassMessageMap& GetMessageMap() const override;
  // Posts "CheckButtonChecked" {state}, also without a change.
  void SetSelected(bool selected) override;

 protected:
  // For a subclass that listens to check buttons.
  virtual void OnCheckButtonChecked(Panel* /*button*/) {}

  // ToggleButton:
  void ApplySchemeSettings(IScheme& scheme) override;
  IBorder* GetBorder(bool, bool, bool, bool) override { return nullptr; }

 private:
  CheckImage checkImage_{*this};
  bool checkable_ = true;
};

}  // namespace skarl2
