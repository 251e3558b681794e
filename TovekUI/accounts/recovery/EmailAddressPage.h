#pragma once

#include "TovekUI/accounts/recovery/RecoveryPage.h"

// Has the service mail an address the names of the accounts that use it.
class CSubForgotPasswordEmailAddress : public CRecoveryRequestPage {
 public:
  explicit CSubForgotPasswordEmailAddress(skarl2::Panel* wizard);

 private:
  // CRecoveryRequestPage:
  bool TakeInput() override;
  void SendRequest() override;
};
