#pragma once

#include "skarl2/controls/sheets/PropertyPage.h"

// The settings page that switches the notices about games on and off.
class CSubPanelOptionsMessages : public skarl2::PropertyPage {
 public:
  explicit CSubPanelOptionsMessages(skarl2::Panel* parent);

 private:
  // skarl2::PropertyPage:
  void OnResetData() override;
  void OnApplyChanges() override;
};
