#include "TovekUI/accounts/creation/EmailPage.h"

#include "TovekUI/accounts/creation/EmailAddressAlreadyUsedDialog.h"
#include "TovekUI/accounts/shared/AccountRules.h"
#include "TovekUI/shared/Boxes.h"
#include "TovekUI/shared/Client.h"
#include "TovekUI/shared/EngineErrorReporter.h"
#include "skarl2/controls/wizards/WizardPanel.h"

namespace {

constexpr std::string_view kAddressEntry = "EmailEntry";
constexpr std::string_view kRepeatEntry = "EmailEntry2";

}  // namespace

CSubPanelWelcomeCreateNewAccountEmail::CSubPanelWelcomeCreateNewAccountEmail(skarl2::Panel* wizard)
    : CCreationPage(wizard, creation_page::kEmail, creation_page::kSecretQuestion) {
  LoadLayout("Public");
}

const skarl2::ClassMessageMap& CSubPanelWelcomeCreateNewAccountEmail::GetMessageMap() const {
  using Self = CSubPanelWelcomeCreateNewAccountEmail;
  static const auto& map = skarl2::DefineMessageMap(
      "CSubPanelWelcomeCreateNewAccountEmail", WizardSubPanel::GetMessageMap(),
      {
          {email_answer::kUseAnyway, &Self::OnNextButton},
          {email_answer::kCancel, &Self::OnCancelNextButton},
          {email_answer::kFindAccount, &Self::OnCloseAndGoToResetPassword},
      });
  return map;
}

bool CSubPanelWelcomeCreateNewAccountEmail::ConfirmNext() {
  if (request_.TakeDone()) return true;
  const std::string address = GetControlString(kAddressEntry);
  if (!IsUsableEmailAddress(address))
    return Refuse("#Tovek_ErrorValidEmailRequired", kAddressEntry);
  if (address != GetControlString(kRepeatEntry))
    return Refuse("#Tovek_ErrorEnteredEmailMismatch", kAddressEntry);

  GetWizardData()->SetString(creation_key::kEmail, address);
  request_.Schedule({});
  return false;
}

void CSubPanelWelcomeCreateNewAccountEmail::OnThink() {
  if (request_.TakeDue()) {
    StartQuery();
  } else if (query_.IsPending()) {
    PollQuery();
  }
}

void CSubPanelWelcomeCreateNewAccountEmail::StartQuery() {
  accountCount_ = 0;
  const std::string address = GetWizardData()->GetString(creation_key::kEmail);
  if (ReportEngineError(query_.Start(TovekGetNumAccountsWithEmailAddress, address, &accountCount_)))
    return;
  request_.End();
  ShowBox("#Tovek_ForgottenPassword_Title", "#Tovek_ForgottenPassword_RequestFailed",
          GetWizardPanel());
}

// The count is only advice, so a query that fails holds nobody up.
void CSubPanelWelcomeCreateNewAccountEmail::PollQuery() {
  const EngineError error = query_.Poll();
  if (error.IsRunning()) return;
  if (error.Failed() || accountCount_ == 0) return request_.EndAndMoveOn();
  request_.End();
  request_.SetDone(true);
  (new CEmailAddressAlreadyUsedDialog(this))->DoModal();
}

void CSubPanelWelcomeCreateNewAccountEmail::OnNextButton() {
  GetWizardPanel()->OnNextButton();
}

void CSubPanelWelcomeCreateNewAccountEmail::OnCloseAndGoToResetPassword() {
  GetClient().OpenForgotPasswordWizard();
  GetWizardPanel()->Close();
}
