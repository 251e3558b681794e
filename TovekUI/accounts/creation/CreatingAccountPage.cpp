#include "TovekUI/accounts/creation/CreatingAccountPage.h"

#include "Interfaces/debug/Debug.h"
#include "TovekUI/document/TovekDoc.h"
#include "TovekUI/shared/Boxes.h"
#include "TovekUI/shared/Client.h"
#include "TovekUI/shared/ClientConfig.h"
#include "TovekUI/shared/EngineErrorReporter.h"
#include "TovekUI/shared/Messages.h"
#include "skarl2/controls/wizards/WizardPanel.h"

using skarl2::GetSkarl;
using skarl2::KeyValues;
using namespace creation_key;

namespace {

constexpr float kPageTurnDelaySeconds = 0.1f;

// Adds the account to the file of those created on this machine. False when it cannot be written.
bool SaveLocalAccountData(const KeyValues& data) {
  constexpr std::string_view kFile = "LocalTovekAccountData.qdf";
  constexpr std::string_view kPathId = "CONFIG";
  KeyValues accounts("AccountData");
  accounts.LoadFromFile(*skarl2::GetFileSystem(), kFile, kPathId);
  SetKeys(*accounts.FindKey(data.GetString(kAccountName), /*create=*/true), "UserName",
          data.GetString(kTypedName), "FirstName", data.GetString(kFirstName), "LastName",
          data.GetString(kLastName));
  return accounts.SaveToFile(*skarl2::GetFileSystem(), kFile, kPathId);
}

}  // namespace

CSubPanelWelcomeCreatingAccount::CSubPanelWelcomeCreatingAccount(skarl2::Panel* wizard)
    : CWizardPage(wizard, creation_page::kCreating, creation_page::kPrintDetails) {
  LoadLayout("Public");
}

const skarl2::ClassMessageMap& CSubPanelWelcomeCreatingAccount::GetMessageMap() const {
  using Self = CSubPanelWelcomeCreatingAccount;
  static const auto& map =
      skarl2::DefineMessageMap("CSubPanelWelcomeCreatingAccount", WizardSubPanel::GetMessageMap(),
                               {
                                   {"CreateAccountSuccess", &Self::StartLogin},
                                   {"AllowProgress", &Self::OnAllowProgress},
                               });
  return map;
}

// An account is created once: after that there is no way back to this page.
bool CSubPanelWelcomeCreatingAccount::ShouldDisplay() {
  if (created_) SetVisible(false);
  return !created_;
}

void CSubPanelWelcomeCreatingAccount::OnDisplayAsNext() {
  created_ = false;
  loggedIn_ = false;
  failed_ = false;
  nameWasFree_ = false;
  ShowProgress();
  if (!CheckStart(creation_.Start(TovekCreateAccount, GetValue(kAccountName), GetValue(kEmail),
                                  GetValue(kPassword), GetClientConfig("AccountCreationKey"),
                                  GetValue(kQuestion), GetValue(kAnswer), &nameWasFree_))) {
    return;
  }
  GetSkarl()->AddTickSignal(GetRuntimePanel());
}

// Next on a failure after the account exists tries the step that failed again.
bool CSubPanelWelcomeCreatingAccount::ConfirmNext() {
  if (!created_ || !failed_) return true;
  failed_ = false;
  ShowProgress();
  if (loggedIn_) {
    FinishCreation();
  } else {
    StartLogin();
  }
  return false;
}

void CSubPanelWelcomeCreatingAccount::ShowProgress() {
  progress_.Schedule({.title = "#TovekUI_TovekProgress_Title",
                      .text = "#TovekUI_CreatingAccount",
                      .dialogName = "AccountCreateProgressDialog",
                      .modal = true});
}

void CSubPanelWelcomeCreatingAccount::OnTick() {
  if (creation_.IsPending()) {
    PollCreation();
  } else if (login_.IsPending()) {
    PollLogin();
  } else if (subscription_.IsPending()) {
    PollSubscription();
  }
}

void CSubPanelWelcomeCreatingAccount::PollCreation() {
  const EngineError error = creation_.Poll();
  if (error.IsRunning()) return;
  if (!ReportEngineError(error)) {
    GetSkarl()->ErrorPrintf("TovekCreateAccount() failed (error: %s)\n", error.description);
    return ShowFailure(error);
  }
  GetSkarl()->ErrorPrintf("TovekCreateAccount() (result: 1, created: %d)\n", nameWasFree_);
  if (!nameWasFree_) return ShowFailure("#TovekUI_AccountNameInUse");
  // The account does not need the file, so it goes on after saying so.
  if (!SaveLocalAccountData(*GetWizardData()))
    ShowBox("#TovekUI_AccountNamesNotSaved_Title", "#TovekUI_AccountNamesNotSaved_Info");
  StartLogin();
}

void CSubPanelWelcomeCreatingAccount::StartLogin() {
  constexpr bool kRememberPassword = true;
  created_ = true;
  CheckStart(
      login_.Start(TovekLogin, GetValue(kAccountName), GetValue(kPassword), kRememberPassword));
}

void CSubPanelWelcomeCreatingAccount::PollLogin() {
  constexpr bool kRememberPassword = true;
  const EngineError error = login_.Poll();
  if (error.IsRunning()) return;
  if (error.Failed()) {
    GetSkarl()->ErrorPrintf("TovekLogin() failure (%s)\n", error.description);
    if (error.code == EngineCode::kCannotConnect) return StartLogin();
    ReportEngineError(error);
    return ShowFailure(error);
  }
  GetSkarl()->ErrorPrintf("TovekLogin() (result: 1)\n");
  loggedIn_ = true;
  // Only a log-in that has succeeded is remembered, and the account becomes the automatic one.
  if (!GetTovekDoc().SetCurrentUser(GetValue(kAccountName), kRememberPassword)) {
    ShowLogInNotRememberedBox();
  }
  StartSubscription();
}

// A subscription that fails does not stop the page: the mount asks for it again, and tells.
void CSubPanelWelcomeCreatingAccount::StartSubscription() {
  if (!ReportEngineError(
          subscription_.Start(TovekSubscribe, CTovekDoc::GetDefaultSubscriptionId(), nullptr))) {
    FinishCreation();
  }
}

void CSubPanelWelcomeCreatingAccount::PollSubscription() {
  const EngineError error = subscription_.Poll();
  if (error.IsRunning()) return;
  if (error.Failed()) Error("Failed to subscribe default subscription.\n%s\n", error.description);
  FinishCreation();
}

void CSubPanelWelcomeCreatingAccount::FinishCreation() {
  if (!GetClient().MountAndStartCacheLoading()) return EndInFailure();
  PostMessage(this, skarl2::MakeKeyValues("AllowProgress"), kPageTurnDelaySeconds);
  PostActionSignal(skarl2::MakeKeyValues(tovek_msg::kLoginSuccess));
  UpdateButtons();
}

void CSubPanelWelcomeCreatingAccount::OnAllowProgress() {
  created_ = true;
  progress_.End();
  UpdateButtons();
  skarl2::WizardPanel& wizard = *GetWizardPanel();
  wizard.ResetDefaultButton();
  wizard.RequestFocus();
  wizard.OnNextButton();
}

bool CSubPanelWelcomeCreatingAccount::CheckStart(const EngineError& error) {
  if (ReportEngineError(error)) return true;
  GetSkarl()->ErrorPrintf("Tovek Error: %s\n", error.description);
  ShowFailure(error);
  return false;
}

void CSubPanelWelcomeCreatingAccount::ShowFailure(const EngineError& error) {
  if (GetEngineErrorReporter().WasErrorShown()) return EndInFailure();
  ShowFailure(error.description);
}

void CSubPanelWelcomeCreatingAccount::ShowFailure(std::string_view text) {
  EndInFailure();
  ShowBox("#TovekUI_WelcomeCreatingAccount_Failure_Title",
          text.empty() ? "Unknown error creating account" : text);
}

void CSubPanelWelcomeCreatingAccount::EndInFailure() {
  failed_ = true;
  progress_.End();
  UpdateButtons();
}

void CSubPanelWelcomeCreatingAccount::UpdateButtons() {
  GetWizardPanel()->SetTitle("#TovekUI_WelcomeCreatingAccount_Title");
  EnableOnly({.back = failed_ && !created_, .next = created_, .cancel = failed_});
  std::string_view info;
  if (failed_) {
    info = created_ ? "#TovekUI_WelcomeCreatingAccount_NotLoggedIn"
                    : "#TovekUI_WelcomeCreatingAccount_Failed";
  }
  SetControlString("InfoLabel", info);
}

std::string CSubPanelWelcomeCreatingAccount::GetValue(std::string_view key) const {
  return GetWizardData()->GetString(key);
}
