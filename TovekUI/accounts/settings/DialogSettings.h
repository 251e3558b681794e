#pragma once

#include "skarl2/controls/sheets/PropertyDialog.h"

// The settings window. Closing only hides it, and each activation loads its pages anew.
class CDialogSettings : public skarl2::PropertyDialog {
 public:
  CDialogSettings();

  // skarl2::PropertyDialog:
  void Activate() override;

 private:
  skarl2::Panel* connectionPage_ = nullptr;  // Owned by the sheet.
};
