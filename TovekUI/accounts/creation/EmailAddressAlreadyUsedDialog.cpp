#include "TovekUI/accounts/creation/EmailAddressAlreadyUsedDialog.h"

#include "Interfaces/Text.h"
#include "TovekUI/accounts/creation/CreationPage.h"
#include "skarl2/controls/buttons/Button.h"

CEmailAddressAlreadyUsedDialog::CEmailAddressAlreadyUsedDialog(skarl2::Panel* page)
    : Frame(page, "EmailAlreadyInUse") {
  SetTitle(kCreateAccountTitle);
  SetSizeable(false);
  SetMinimizeButtonVisible(false);
  SetMinimizeToSysTrayButtonVisible(false);
  SetDeleteSelfOnClose(true);
  (new skarl2::Button(this, "OKButton", ""))->SetCommand("Continue");
  (new skarl2::Button(this, "FindButton", ""))->SetCommand("Find");
  (new skarl2::Button(this, "CancelButton", "#skarl_Cancel"))->SetCommand("Cancel");
  LoadControlSettings("Public/SubPanelWelcomeCreateNewAccountEmailAlreadyUsed.res");
}

const skarl2::ClassMessageMap& CEmailAddressAlreadyUsedDialog::GetMessageMap() const {
  static const auto& map =
      skarl2::DefineMessageMap("CEmailAddressAlreadyUsedDialog", Frame::GetMessageMap());
  return map;
}

void CEmailAddressAlreadyUsedDialog::DoModal() {
  MoveToCenterOfScreen();
  Activate();
  skarl2::GetInput()->SetAppModalPanel(GetRuntimePanel());
}

void CEmailAddressAlreadyUsedDialog::OnCommand(std::string_view command) {
  if (text::EqualsNoCase(command, "Continue")) {
    Answer("NextButton");
  } else if (text::EqualsNoCase(command, "Find")) {
    Answer("CloseAndGoToResetPassword");
  } else if (text::EqualsNoCase(command, "Cancel") || text::EqualsNoCase(command, "Close")) {
    Answer("CancelNextButton");
  }
}

void CEmailAddressAlreadyUsedDialog::Answer(std::string_view message) {
  SendToParent(skarl2::MakeKeyValues(message));
  Close();
}
