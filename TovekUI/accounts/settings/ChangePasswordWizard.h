#pragma once

#include "skarl2/controls/wizards/WizardPanel.h"

// Changes the account's password, or its secret question and answer.
class CChangePasswordWizard : public skarl2::WizardPanel {
 public:
  CChangePasswordWizard();

  void Start();
};
