#pragma once

#include "TovekUI/accounts/recovery/RecoveryPage.h"

// Asks for the secret answer and, of an account without a question, for the code that was mailed.
class CSubForgotPasswordQuestion : public CWizardPage {
 public:
  explicit CSubForgotPasswordQuestion(skarl2::Panel* wizard);

 private:
  // CWizardPage:
  void OnDisplayAsNext() override;
  bool ConfirmNext() override;

  bool HasQuestion() const;
};
