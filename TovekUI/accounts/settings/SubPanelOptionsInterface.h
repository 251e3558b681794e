#pragma once

#include "skarl2/controls/sheets/PropertyPage.h"

namespace skarl2 {
class ComboBox;
}

// The settings page for the default window, starting with the desktop, and the skin.
class CSubPanelOptionsInterface : public skarl2::PropertyPage {
 public:
  explicit CSubPanelOptionsInterface(skarl2::Panel* parent);

 private:
  // skarl2::PropertyPage:
  void OnResetData() override;
  void OnApplyChanges() override;

  void ListWindows();
  void ListSkins();

  // Owned by this panel.
  skarl2::ComboBox* windowCombo_ = nullptr;
  skarl2::ComboBox* skinCombo_ = nullptr;
};
