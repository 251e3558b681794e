#include "TovekUI/accounts/purchase/DuplicateCCDialog.h"

#include "Interfaces/Text.h"
#include "skarl2/controls/buttons/Button.h"
#include "skarl2/controls/core/Commands.h"
#include "skarl2/controls/core/Messages.h"

CDuplicateCCDialog::CDuplicateCCDialog(skarl2::Panel* parent)
    : CChoiceDialog(parent, "Duplicate", "#TovekUI_CCWarning"),
      okButton_(AddDialogButton("OKButton", "#skarl_OK", "ContinueProcess")) {
  AddDialogButton("CancelButton", "#skarl_Cancel", "Cancel");
  LoadControlSettings("tovek/cached/DuplicateCC.res");
}

void CDuplicateCCDialog::Activate() {
  CChoiceDialog::Activate();
  okButton_->RequestFocus();
}

const skarl2::Command<CDuplicateCCDialog> CDuplicateCCDialog::kCommands[] = {
    {"ContinueProcess",
     [](CDuplicateCCDialog& dialog) {
       dialog.PostMessage(
           dialog.GetParent(),
           skarl2::MakeKeyValues(skarl2::msg::kCommand, skarl2::key::kCommand, "ContinueProcess"));
       dialog.Close();
     }},
};

void CDuplicateCCDialog::OnCommand(std::string_view command) {
  if (!RunCommand(*this, kCommands, command)) CChoiceDialog::OnCommand(command);
}

const skarl2::ClassCommands& CDuplicateCCDialog::GetCommands() const {
  static const skarl2::ClassCommands commands(kCommands, CChoiceDialog::GetCommands());
  return commands;
}
