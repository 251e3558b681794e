#include "TovekUI/shared/ConfirmPasswordDialog.h"

#include "Interfaces/engine/Engine.h"
#include "skarl2/controls/buttons/Button.h"
#include "skarl2/controls/windows/MessageBox.h"

namespace {

constexpr skarl2::Size kSize = {300, 200};
constexpr std::string_view kPasswordEntry = "PasswordEdit";

bool IsUsersPassword(const std::string& password) {
  bool correct = false;
  EngineError ignored;
  return TovekVerifyPassword(password.c_str(), &correct, &ignored) && correct;
}

}  // namespace

CConfirmPasswordDialog::CConfirmPasswordDialog(skarl2::Panel* parent)
    : Frame(parent, "ConfirmPasswordDialog") {
  SetSize(kSize.wide, kSize.tall);
  SetSizeable(false);
  SetTitle("#Tovek_PasswordRequiredToContinue_Title");
  SetDeleteSelfOnClose(true);
  auto* okButton = new skarl2::Button(this, "OKButton", "#skarl_ok");
  okButton->SetCommand(skarl2::MakeKeyValues("OKPressed"));
  LoadControlSettings("tovek/cached/ConfirmPasswordDialog.res");
}

const skarl2::ClassMessageMap& CConfirmPasswordDialog::GetMessageMap() const {
  static const auto& map =
      skarl2::DefineMessageMap("CConfirmPasswordDialog", Frame::GetMessageMap(),
                               {{"OKPressed", &CConfirmPasswordDialog::OnOKPressed}});
  return map;
}

void CConfirmPasswordDialog::ActivateCentered() {
  Activate();
  MoveToCenterOfScreen();
}

void CConfirmPasswordDialog::OnOKPressed() {
  if (IsUsersPassword(GetControlString(kPasswordEntry))) {
    Close();
    if (confirmedMessage_) PostActionSignal(std::move(confirmedMessage_));
    return;
  }
  SetControlString(kPasswordEntry, "");
  auto* box = new skarl2::MessageBox("#Tovek_InvalidPassword_Title", "#Tovek_InvalidPassword_Info");
  box->DoModal(this);
}
