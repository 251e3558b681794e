#include "TovekUI/accounts/creation/EmailAddressAlreadyUsedDialog.h"

#include "Interfaces/Text.h"
#include "TovekUI/accounts/creation/CreationPage.h"

CEmailAddressAlreadyUsedDialog::CEmailAddressAlreadyUsedDialog(skarl2::Panel* page)
    : CChoiceDialog(page, "EmailAlreadyInUse", kCreateAccountTitle) {
  AddDialogButton("OKButton", "", "Continue");
  AddDialogButton("FindButton", "", "Find");
  AddDialogButton("CancelButton", "#skarl_Cancel", "Cancel");
  LoadControlSettings("Public/SubPanelWelcomeCreateNewAccountEmailAlreadyUsed.res");
}

const skarl2::ClassMessageMap& CEmailAddressAlreadyUsedDialog::GetMessageMap() const {
  static const auto& map =
      skarl2::DefineMessageMap("CEmailAddressAlreadyUsedDialog", Frame::GetMessageMap());
  return map;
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
