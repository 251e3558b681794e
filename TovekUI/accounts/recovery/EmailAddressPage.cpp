#include "TovekUI/accounts/recovery/EmailAddressPage.h"

#include "TovekUI/accounts/shared/AccountRules.h"
#include "TovekUI/shared/EngineErrorReporter.h"
#include "TovekUI/shared/PendingEngineCall.h"

CSubForgotPasswordEmailAddress::CSubForgotPasswordEmailAddress(skarl2::Panel* wizard)
    : CRecoveryRequestPage(wizard, recovery_page::kEmailAddress, GetRecoveryDelays().accountNames,
                           recovery_page::kSentEmail) {
  LoadLayout("Public");
}

bool CSubForgotPasswordEmailAddress::TakeInput() {
  const std::string address = GetControlString("EmailEntry");
  if (!IsUsableEmailAddress(address)) return Refuse("#Tovek_ChangeContactEmailError_InvalidEmail");
  GetWizardData()->SetString(recovery_key::kEmail, address);
  return true;
}

void CSubForgotPasswordEmailAddress::SendRequest() {
  const EngineError error = PendingEngineCall::Run(
      EngineBlockingMode::kExclusive, TovekRequestAccountsByEmailAddressEmail,
      GetWizardData()->GetString(recovery_key::kEmail));
  if (ReportEngineError(error)) return request_.EndAndMoveOn();
  request_.End();
  Refuse("#Tovek_ForgottenPassword_RequestFailed");
}
