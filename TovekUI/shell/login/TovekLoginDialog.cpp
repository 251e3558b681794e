#include "TovekUI/shell/login/TovekLoginDialog.h"

#include "Interfaces/Text.h"
#include "TovekUI/accounts/recovery/ForgotPasswordWizard.h"
#include "TovekUI/document/TovekDoc.h"
#include "TovekUI/shared/Boxes.h"
#include "TovekUI/shared/Client.h"
#include "TovekUI/shared/EngineErrorReporter.h"
#include "TovekUI/shared/Messages.h"
#include "TovekUI/shell/root/Quit.h"
#include "skarl2/controls/buttons/CheckButton.h"
#include "skarl2/controls/core/Commands.h"
#include "skarl2/controls/core/Messages.h"
#include "skarl2/controls/text/TextEntry.h"

using skarl2::GetSkarl;

namespace {

constexpr skarl2::Size kSize = {380, 320};
constexpr std::string_view kErrorTitle = "#Tovek_Login_ErrorTitle";

}  // namespace

CTovekLoginDialog::CTovekLoginDialog() : Frame(nullptr, "TovekLoginDialog") {
  SetSize(kSize.wide, kSize.tall);
  SetSizeable(false);
  SetTitle("#Tovek_Login_Title");
  passwordEntry_ = new skarl2::TextEntry(this, "PasswordEdit");
  passwordEntry_->SetTextHidden(true);
  nameEntry_ = new skarl2::TextEntry(this, "UserNameEdit");
  loginButton_ = new skarl2::Button(this, "LoginButton", "#Tovek_Login_Btn");
  rememberCheck_ = new skarl2::CheckButton(this, "SavePasswordCheck", "");
  LoadControlSettings("Public/TovekLoginDialog.res");

  loginButton_->SetEnabled(false);
  rememberCheck_->SetSelected(GetTovekDoc().IsPasswordRemembered());
  GetSkarl()->AddTickSignal(GetRuntimePanel());
}

const skarl2::ClassMessageMap& CTovekLoginDialog::GetMessageMap() const {
  using Self = CTovekLoginDialog;
  static const auto& map = skarl2::DefineMessageMap(
      "CTovekLoginDialog", Frame::GetMessageMap(),
      {
          {skarl2::msg::kTextChanged, &Self::OnTextChanged},
          {tovek_msg::kForgotPasswordWizardFailure, &Self::OnForgotPasswordWizardFailure},
          {tovek_msg::kForgotPasswordWizardSuccess, &Self::OnForgotPasswordWizardSuccess,
           tovek_key::kEmail},
      });
  return map;
}

// Both texts go in wide, as a narrow one that begins with "#" would be taken for a token.
void CTovekLoginDialog::SetUserName(std::string_view name) {
  nameEntry_->SetText(text::ToWide(name));
  AskForPassword();
}

void CTovekLoginDialog::SetPasswordAndLogin(std::string_view password) {
  passwordEntry_->SetText(text::ToWide(password));
  PostMessage(this, skarl2::MakeKeyValues(skarl2::msg::kCommand, skarl2::key::kCommand, "Login"));
}

void CTovekLoginDialog::Activate() {
  Frame::Activate();
  done_ = false;
  loggedIn_ = false;
  AskForPassword();
  if (nameEntry_->GetText().empty()) nameEntry_->RequestFocus();
}

void CTovekLoginDialog::PerformLayout() {
  Frame::PerformLayout();
  loginButton_->SetEnabled(!login_.IsPending() && !nameEntry_->GetText().empty() &&
                           !passwordEntry_->GetText().empty());
}

const skarl2::Command<CTovekLoginDialog> CTovekLoginDialog::kCommands[] = {
    {"Login", [](CTovekLoginDialog& dialog) { dialog.OnLogin(); }},
    {"ForgotPassword", [](CTovekLoginDialog& dialog) { dialog.OnForgotPassword(); }},
    {"CreateNewAccount", [](CTovekLoginDialog& dialog) { dialog.OnCreateNewAccount(); }},
    {"Close",
     [](CTovekLoginDialog& dialog) {
       PostQuit();
       dialog.Close();
     }},
};

void CTovekLoginDialog::OnCommand(std::string_view command) {
  if (!RunCommand(*this, kCommands, command)) Frame::OnCommand(command);
}

const skarl2::ClassCommands& CTovekLoginDialog::GetCommands() const {
  static const skarl2::ClassCommands commands(kCommands, Frame::GetCommands());
  return commands;
}

void CTovekLoginDialog::OnLogin() {
  const std::string name = nameEntry_->GetText();
  const bool remember = rememberCheck_->IsSelected();
  if (!GetTovekDoc().SetCurrentUser(name, remember)) ShowLogInNotRememberedBox();
  SetControlsEnabled(false);
  const EngineError error = login_.Start(TovekLogin, name, passwordEntry_->GetText(), remember);
  if (error.Failed()) OnLoginFailed(error);
}

void CTovekLoginDialog::OnTick() {
  if (!login_.IsPending()) return;
  const EngineError error = login_.Poll();
  if (error.Succeeded()) {
    loggedIn_ = true;
    Close();
    GetSkarl()->DPrintf("TovekLogin() success\n");
  } else if (error.Failed()) {
    OnLoginFailed(error);
  }
}

void CTovekLoginDialog::OnLoginFailed(const EngineError& error) {
  AskForPassword();
  if (error.code == EngineCode::kAccountDisabled) {
    nameEntry_->SetText("");
    nameEntry_->RequestFocus();
    return ShowBox(kErrorTitle, "#Tovek_ErrorAccountDisabled");
  }
  if (error.code != EngineCode::kLoginRefused) {
    GetSkarl()->DPrintf("TovekLogin() failure : %s\n", error.description);
    if (ReportEngineError(error, kReportCouldNotConnect)) return;
  }
  ShowBox(kErrorTitle, "#Tovek_ErrorLoginFailed");
}

void CTovekLoginDialog::OnForgotPassword() {
  auto* wizard = new CForgotPasswordWizard(nameEntry_->GetText());
  wizard->AddActionSignalTarget(this);
  Close();
  done_ = false;  // The wizard brings this dialog back.
  wizard->Start();
}

void CTovekLoginDialog::OnForgotPasswordWizardSuccess(std::string_view email) {
  nameEntry_->SetText(text::ToWide(email));
  Activate();
  passwordEntry_->RequestFocus();
}

void CTovekLoginDialog::OnForgotPasswordWizardFailure() {
  Activate();
  nameEntry_->RequestFocus();
}

void CTovekLoginDialog::OnCreateNewAccount() {
  GetTovekDoc().SetCreatingNewAccount(true);
  GetClient().OpenCreateAccountWizard();
  Close();
  MarkForDeletion();
}

void CTovekLoginDialog::OnClose() {
  login_.Abort();
  passwordEntry_->SetText("");
  Frame::OnClose();
  done_ = true;
}

void CTovekLoginDialog::SetControlsEnabled(bool enabled) {
  loginButton_->SetEnabled(enabled);
  nameEntry_->SetEnabled(enabled);
  passwordEntry_->SetEnabled(enabled);
  rememberCheck_->SetEnabled(enabled);
}

void CTovekLoginDialog::AskForPassword() {
  SetControlsEnabled(true);
  passwordEntry_->SetText("");
  passwordEntry_->RequestFocus();
  InvalidateLayout();
}
