#pragma once

#include "skarl2/controls/wizards/WizardPanel.h"

// Helps a user who cannot log in to a new password, or to the name of the account. It signals
// "ForgotPasswordWizardSuccess" {"email"} or "ForgotPasswordWizardFailure", and deletes itself.
class CForgotPasswordWizard : public skarl2::WizardPanel {
 public:
  explicit CForgotPasswordWizard(std::string_view presetAddress);

  void Start();

  // skarl2::WizardPanel:
  void OnFinishButton() override;
  void OnCancelButton() override;
};
