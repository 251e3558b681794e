#include "TovekUI/accounts/creation/EmailAddressAlreadyUsedDialog.h"

#include "Interfaces/Text.h"
#include "TovekUI/accounts/creation/CreationPage.h"
#include "skarl2/controls/core/Commands.h"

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

const skarl2::Command<CEmailAddressAlreadyUsedDialog> CEmailAddressAlreadyUsedDialog::kCommands[] =
    {
        {"Continue",
         [](CEmailAddressAlreadyUsedDialog& dialog) { dialog.Answer(email_answer::kUseAnyway); }},
        {"Find",
         [](CEmailAddressAlreadyUsedDialog& dialog) { dialog.Answer(email_answer::kFindAccount); }},
        {"Cancel",
         [](CEmailAddressAlreadyUsedDialog& dialog) { dialog.Answer(email_answer::kCancel); }},
        {"Close",
         [](CEmailAddressAlreadyUsedDialog& dialog) { dialog.Answer(email_answer::kCancel); }},
};

void CEmailAddressAlreadyUsedDialog::OnCommand(std::string_view command) {
  // Each way out answers the page, so the choice dialog's own commands are not offered.
  if (!RunCommand(*this, kCommands, command)) skarl2::Panel::OnCommand(command);
}

const skarl2::ClassCommands& CEmailAddressAlreadyUsedDialog::GetCommands() const {
  static const skarl2::ClassCommands commands(kCommands, skarl2::Panel::GetCommands());
  return commands;
}

void CEmailAddressAlreadyUsedDialog::Answer(std::string_view message) {
  SendToParent(skarl2::MakeKeyValues(message));
  Close();
}
