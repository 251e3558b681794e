#pragma once

#include "skarl2/controls/sheets/PropertyPage.h"

namespace skarl2 {
class ComboBox;
}

// The settings page that chooses the connection rate.
class CSubPanelOptionsConnection : public skarl2::PropertyPage {
 public:
  explicit CSubPanelOptionsConnection(skarl2::Panel* parent);

  // skarl2::PropertyPage:
  const skarl2::ClassMessageMap& GetMessageMap() const override;

 private:
  // skarl2::PropertyPage:
  void OnResetData() override;
  void OnApplyChanges() override;

  void OnTextChanged() { hasChoice_ = true; }

  skarl2::ComboBox* rateCombo_ = nullptr;  // Owned by this panel.
  bool hasChoice_ = false;  // A combo box has an active item even while it shows none.
};
