#include "TovekUI/accounts/recovery/NewPasswordPage.h"

#include "TovekUI/accounts/shared/AccountRules.h"
#include "TovekUI/shared/EngineErrorReporter.h"
#include "TovekUI/shared/PendingEngineCall.h"

namespace {

constexpr std::string_view kPasswordEntry = "PasswordEntry1";
constexpr std::string_view kRepeatEntry = "PasswordEntry2";

}  // namespace

SubForgotPasswordSetNewPassword::SubForgotPasswordSetNewPassword(skarl2::Panel* wizard)
    : CRecoveryRequestPage(wizard, recovery_page::kNewPassword, GetRecoveryDelays().newPassword) {
  LoadLayout("Public");
}

void SubForgotPasswordSetNewPassword::OnDisplayAsNext() {
  SetPlainText(kPasswordEntry, "");
  SetPlainText(kRepeatEntry, "");
  FocusControl(kPasswordEntry);
}

bool SubForgotPasswordSetNewPassword::TakeInput() {
  newPassword_ = GetControlString(kPasswordEntry);
  if (newPassword_ != GetControlString(kRepeatEntry))
    return Refuse("#Tovek_ErrorPasswordsDontMatch");
  if (IsPasswordTooShort(newPassword_)) return Refuse("#Tovek_ErrorPasswordTooShort");
  if (IsPasswordTooLong(newPassword_)) return Refuse(kPasswordTooLongText);
  return true;
}

void SubForgotPasswordSetNewPassword::SendRequest() {
  using namespace recovery_key;
  const skarl2::KeyValues& data = *GetWizardData();
  bool changed = false;
  const EngineError error = PendingEngineCall::Run(
      EngineBlockingMode::kExclusive, TovekChangeForgottenPassword, data.GetString(kEmail),
      data.GetString(kAnswer), data.GetString(kCode), newPassword_, &changed);
  succeeded_ = ReportEngineError(error) && changed;
  request_.EndAndMoveOn();
}

skarl2::WizardSubPanel* SubForgotPasswordSetNewPassword::GetNextSubPanel() {
  return GetSiblingSubPanel(succeeded_ ? recovery_page::kSuccess : recovery_page::kIncorrect);
}
