#include "TovekUI/accounts/recovery/RecoveryPage.h"

#include "TovekUI/shared/Boxes.h"
#include "skarl2/controls/wizards/WizardPanel.h"

namespace {

constexpr double kDelayStepSeconds = 8;

}  // namespace

RecoveryDelays& GetRecoveryDelays() {
  static RecoveryDelays delays;
  return delays;
}

CRecoveryRequestPage::CRecoveryRequestPage(skarl2::Panel* wizard, std::string_view name,
                                           double& delaySeconds, std::string_view nextPageName)
    : CWizardPage(wizard, name, nextPageName), delaySeconds_(delaySeconds) {}

bool CRecoveryRequestPage::ConfirmNext() {
  if (request_.TakeDone()) return true;
  if (TakeInput()) {
    delaySeconds_ += kDelayStepSeconds;
    request_.Schedule({.delaySeconds = delaySeconds_});
  }
  return false;
}

void CRecoveryRequestPage::OnThink() {
  if (request_.TakeDue()) SendRequest();
}

bool CRecoveryRequestPage::Refuse(std::string_view text) {
  ShowBox(kForgottenPasswordTitle, text, GetWizardPanel());
  return false;
}
