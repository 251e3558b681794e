#pragma once

#include <string>

#include "TovekUI/accounts/recovery/RecoveryPage.h"

// Asks for the new password, and has the service set it if the answer was right.
class SubForgotPasswordSetNewPassword : public CRecoveryRequestPage {
 public:
  explicit SubForgotPasswordSetNewPassword(skarl2::Panel* wizard);

 private:
  // CRecoveryRequestPage:
  void OnDisplayAsNext() override;
  bool TakeInput() override;
  void SendRequest() override;
  skarl2::WizardSubPanel* GetNextSubPanel() override;

  std::string newPassword_;
  bool succeeded_ = false;
};
