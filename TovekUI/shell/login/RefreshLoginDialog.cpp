#include "TovekUI/shell/login/RefreshLoginDialog.h"

#include "Interfaces/Text.h"
#include "TovekUI/document/TovekDoc.h"
#include "TovekUI/shared/Boxes.h"
#include "TovekUI/shared/EngineErrorReporter.h"
#include "TovekUI/shell/modules/GamesUIModule.h"
#include "TovekUI/shell/root/Quit.h"
#include "skarl2/controls/buttons/CheckButton.h"
#include "skarl2/controls/core/Commands.h"
#include "skarl2/controls/text/TextEntry.h"

using skarl2::GetSkarl;

namespace {

constexpr skarl2::Size kSize = {380, 240};
constexpr float kQuitDelaySeconds = 0.1f;

}  // namespace

CRefreshLoginDialog::CRefreshLoginDialog() : Frame(nullptr, "RefreshLoginDialog") {
  SetSize(kSize.wide, kSize.tall);
  SetSizeable(false);
  SetTitle("#Tovek_RefreshLogin_Title");
  SetDeleteSelfOnClose(true);
  infoLabel_ = new skarl2::Label(this, "ErrorInfoLabel", "");
  nameEntry_ = new skarl2::TextEntry(this, "UserNameEdit");
  passwordEntry_ = new skarl2::TextEntry(this, "PasswordEdit");
  rememberCheck_ = new skarl2::CheckButton(this, "SavePasswordCheck", "");
  loginButton_ = new skarl2::Button(this, "LoginButton", "Login");
  LoadControlSettings("Public/RefreshLoginDialog.res");

  nameEntry_->SetEnabled(false);
  MoveToCenterOfScreen();
  GetSkarl()->AddTickSignal(GetRuntimePanel());
}

const skarl2::ClassMessageMap& CRefreshLoginDialog::GetMessageMap() const {
  static const auto& map =
      skarl2::DefineMessageMap("CRefreshLoginDialog", Frame::GetMessageMap(), {});
  return map;
}

void CRefreshLoginDialog::SetPendingCommand(skarl2::RuntimePanel target,
                                            const skarl2::KeyValues& command) {
  pendingTarget_.SetRuntimePanel(target);
  pendingCommand_ = command.MakeCopy();
}

void CRefreshLoginDialog::ShowTicketExpired() {
  infoLabel_->SetText("#Tovek_RefreshLogin_InfoTicketExpired");
  rememberCheck_->SetSelected(GetTovekDoc().IsPasswordRemembered());
  nameEntry_->SetText(text::ToWide(GetTovekDoc().GetCurrentUserName()));
  Activate();
  AskForPassword();
  skarl2::GetInput()->SetAppModalPanel(GetRuntimePanel());
}

const skarl2::Command<CRefreshLoginDialog> CRefreshLoginDialog::kCommands[] = {
    {"Login", [](CRefreshLoginDialog& dialog) { dialog.OnLogin(); }},
};

void CRefreshLoginDialog::OnCommand(std::string_view command) {
  if (!RunCommand(*this, kCommands, command)) Frame::OnCommand(command);
}

const skarl2::ClassCommands& CRefreshLoginDialog::GetCommands() const {
  static const skarl2::ClassCommands commands(kCommands, Frame::GetCommands());
  return commands;
}

void CRefreshLoginDialog::OnLogin() {
  const bool remember = rememberCheck_->IsSelected();
  if (!GetTovekDoc().SetCurrentUser(nameEntry_->GetText(), remember)) ShowLogInNotRememberedBox();
  SetControlsEnabled(false);
  const EngineError error = login_.Start(TovekRefreshLogin, passwordEntry_->GetText(), remember);
  if (error.Failed()) OnLoginFailed(error);
}

void CRefreshLoginDialog::OnTick() {
  if (!login_.IsPending()) return;
  const EngineError error = login_.Poll();
  if (error.Succeeded()) {
    OnLoginSucceeded();
  } else if (error.Failed()) {
    OnLoginFailed(error);
  }
}

void CRefreshLoginDialog::OnLoginSucceeded() {
  succeeded_ = true;
  GetTovekDoc().RefreshAfterLogin();
  GetGamesUIModule().RefreshGamesList();
  Close();
  if (pendingTarget_ && pendingCommand_) {
    GetSkarl()->PostMessage(pendingTarget_.GetRuntimePanel(), std::move(pendingCommand_),
                            skarl2::kNoPanel);
  }
}

void CRefreshLoginDialog::OnLoginFailed(const EngineError& error) {
  GetSkarl()->DPrintf("TovekRefreshLogin() failure : %s\n", error.description);
  SetControlsEnabled(true);
  AskForPassword();
  skarl2::GetInput()->ReleaseAppModalPanel();
  const bool explained =
      ReportEngineError(error, kReportCouldNotConnect) || error.code == EngineCode::kOffline;
  if (!explained) ShowBox("#Tovek_Login_ErrorTitle", "#Tovek_ErrorLoginFailed");
}

void CRefreshLoginDialog::OnClose() {
  if (!succeeded_) PostQuit(kQuitDelaySeconds);
  Frame::OnClose();
}

void CRefreshLoginDialog::SetControlsEnabled(bool enabled) {
  loginButton_->SetEnabled(enabled);
  passwordEntry_->SetEnabled(enabled);
}

void CRefreshLoginDialog::AskForPassword() {
  passwordEntry_->SetText("");
  passwordEntry_->RequestFocus();
}
