#pragma once

#include "TovekUI/accounts/recovery/RecoveryPage.h"

// Asks whose password is lost, and fetches that account's secret question.
class CSubForgotPasswordUserName : public CRecoveryRequestPage {
 public:
  CSubForgotPasswordUserName(skarl2::Panel* wizard, std::string_view presetAddress);

  // CRecoveryRequestPage:
  const skarl2::ClassMessageMap& GetMessageMap() const override;

 private:
  // CRecoveryRequestPage:
  bool TakeInput() override;
  void SendRequest() override;

  void OnTextChanged();
};
