#include "TovekUI/accounts/settings/AccountPage.h"

#include "Interfaces/Text.h"
#include "TovekUI/accounts/settings/ChangeContactEmailWizard.h"
#include "TovekUI/accounts/settings/ChangePasswordWizard.h"
#include "TovekUI/accounts/settings/DialogSettings.h"
#include "TovekUI/document/TovekDoc.h"
#include "TovekUI/shared/Boxes.h"
#include "TovekUI/shared/BusyCursor.h"
#include "TovekUI/shared/Client.h"
#include "TovekUI/shared/ConfirmPasswordDialog.h"
#include "TovekUI/shared/EngineErrorReporter.h"
#include "TovekUI/shared/EngineQueries.h"
#include "TovekUI/shared/PendingEngineCall.h"
#include "TovekUI/shared/PlainText.h"
#include "TovekUI/shared/RegistryValue.h"
#include "skarl2/controls/buttons/Button.h"
#include "skarl2/controls/core/Commands.h"
#include "skarl2/controls/core/Messages.h"
#include "skarl2/controls/windows/QueryBox.h"

using skarl2::MakeKeyValues;

namespace {

constexpr std::string_view kEmailButton = "ChangeContactEmailButton";
constexpr std::string_view kPasswordButton = "ChangePasswordButton";
constexpr std::string_view kLogOutButton = "Button1";
constexpr std::string_view kPrivacyCheck = "NoPersonalInfoCheck";
constexpr std::string_view kPrivacyValue = "NoSavePersonalInfo";

// The commands that act without asking.
constexpr std::string_view kLogOutConfirmed = "LogoutConfirmed";
constexpr std::string_view kChangePasswordConfirmed = "ChangePassword2";
constexpr std::string_view kChangeEmailConfirmed = "ChangeContactEmail2";

}  // namespace

CAccountPage::CAccountPage(skarl2::Panel* parent) : PropertyPage(parent, "AccountPage") {
  new skarl2::Button(this, kEmailButton, "#Tovek_ChangeContactEmail");
  new skarl2::Button(this, kPasswordButton, "#Tovek_ChangePassword");
  LoadControlSettings("Tovek/cached/AccountPage.res");
}

void CAccountPage::OnResetData() {
  SetControlInt(kPrivacyCheck, ClientValue(kPrivacyValue).IsOn());
  SetControlEnabled(kLogOutButton, !GetTovekDoc().IsOffline());
  InvalidateLayout();
}

void CAccountPage::OnApplyChanges() {
  if (!ClientValue(kPrivacyValue).SetInt(GetControlInt(kPrivacyCheck)))
    CDialogSettings::NoteUnsavedChanges(*this);
}

void CAccountPage::PerformLayout() {
  PropertyPage::PerformLayout();
  ShowPlainText(FindChildByName("AccountInfo"), GetTovekDoc().GetCurrentUserName());
  ShowPlainText(FindChildByName("EmailInfo"), GetCurrentEmailAddress());
  SetControlEnabled(kEmailButton, !GetTovekDoc().IsOffline());
  SetControlEnabled(kPasswordButton, !GetTovekDoc().IsOffline());
}

const skarl2::Command<CAccountPage> CAccountPage::kCommands[] = {
    {"Logout", [](CAccountPage& page) { page.AskToLogOut(); }},
    {kLogOutConfirmed, [](CAccountPage& page) { page.LogOut(); }},
    {"ChangePassword",
     [](CAccountPage& page) {
       if (page.MayActAtOnce(kChangePasswordConfirmed)) page.OnCommand(kChangePasswordConfirmed);
     }},
    {kChangePasswordConfirmed, [](CAccountPage&) { (new CChangePasswordWizard)->Start(); }},
    {"ChangeContactEmail",
     [](CAccountPage& page) {
       if (page.MayActAtOnce(kChangeEmailConfirmed)) page.OpenEmailWizard();
     }},
    {kChangeEmailConfirmed, [](CAccountPage& page) { page.OpenEmailWizard(); }},
};

void CAccountPage::OnCommand(std::string_view command) {
  if (!RunCommand(*this, kCommands, command)) PropertyPage::OnCommand(command);
}

const skarl2::ClassCommands& CAccountPage::GetCommands() const {
  static const skarl2::ClassCommands commands(kCommands, PropertyPage::GetCommands());
  return commands;
}

bool CAccountPage::MayActAtOnce(std::string_view confirmedCommand) {
  if (!GetTovekDoc().IsCyberCafeAccount()) return true;
  if (GetTovekDoc().IsCyberCafeWithSavedPassword()) {
    auto* dialog = new CConfirmPasswordDialog(this);
    dialog->SetConfirmedMessage(
        MakeKeyValues(skarl2::msg::kCommand, skarl2::key::kCommand, confirmedCommand));
    dialog->ActivateCentered();
  } else {
    ShowBox("#Tovek_CyberCafe_FeatureLocked_Title", "#Tovek_CyberCafe_FeatureLocked");
  }
  return false;
}

void CAccountPage::AskToLogOut() {
  if (GetClient().RefuseWhileGameRuns() || !MayActAtOnce(kLogOutConfirmed)) return;
  auto* box = new skarl2::QueryBox("#Tovek_LogoutDialogTitle", "#Tovek_LogoutDialogMsg");
  box->AddActionSignalTarget(this);
  box->SetOKCommand(MakeKeyValues(skarl2::msg::kCommand, skarl2::key::kCommand, kLogOutConfirmed));
  box->SetOKButtonText("#Tovek_LogoutDialogOKButton");
  box->DoModal();
}

void CAccountPage::LogOut() {
  const BusyCursor busy;
  const EngineError error = PendingEngineCall::Run(EngineBlockingMode::kExclusive, TovekLogout);
  if (!ReportEngineError(error)) {
    return ShowBoxWithVariable("#Tovek_LogoutDialogTitle", "#Tovek_LogoutFailed", "reason",
                               error.description);
  }
  GetClient().GetModuleLoader().RequestRestart();
  GetClient().Quit();
}

void CAccountPage::OpenEmailWizard() {
  if (emailWizard_) return emailWizard_->Activate();
  emailWizard_ = new CChangeContactEmailWizard(this);
  emailWizard_->Start();
}
