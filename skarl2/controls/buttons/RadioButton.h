#pragma once

#include "skarl2/controls/buttons/MarkImage.h"
#include "skarl2/controls/buttons/ToggleButton.h"

namespace skarl2 {

// One choice among several. The radio buttons of one parent that have the same tab position in the
// layout form a group, ordered by their sub tab positions.
class RadioButton : public ToggleButton {
 public:
  RadioButton(Panel* parent, std::string_view name, std::string_view textOrToken);

  void SetSubTabPosition(int position) { subTabPosition_ = position; }
  int GetSubTabPosition() const { return subTabPosition_; }
  int GetRadioTabPosition() const { return radioTabPosition_; }

  // ToggleButton:
  const ClassMessageMap& GetMessageMap() const override;
  // Selecting posts "RadioButtonChecked" {tabposition}, on which the rest of the group let go.
  void SetSelected(bool selected) override;
  void DoClick() override { SetSelected(true); }
  void ApplySettings(const KeyValues& settings) override;
  void GetSettings(KeyValues& settings) override;
  std::string GetDescription() const override;

 protected:
  // ToggleButton:
  void ApplySchemeSettings(IScheme& scheme) override;
  IBorder* GetBorder(bool, bool, bool, bool) override { return nullptr; }
  void OnKeyCodeTyped(KeyCode code) override;

 private:
  void OnRadioButtonChecked(const KeyValues& message);
  void AnnounceSelection();
  RadioButton* FindNeighbourRadio(int direction) const;
  RadioButton* FocusNeighbour(int direction);
  void SelectNeighbour(int direction);

  RadioImage radioImage_{*this};
  int radioTabPosition_ = 0;
  int subTabPosition_ = 0;
  int selectionNumber_ = 0;  // Of this button's latest selection, among those of all radio buttons.
};

}  // namespace skarl2
