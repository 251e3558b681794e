#include "TovekUI/accounts/purchase/DuplicateCCDialog.h"

#include "Interfaces/Text.h"
#include "skarl2/controls/buttons/Button.h"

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

void CDuplicateCCDialog::OnCommand(std::string_view command) {
  if (text::EqualsNoCase(command, "ContinueProcess")) {
    PostMessage(GetParent(), skarl2::MakeKeyValues("Command", "command", command));
    Close();
  } else {
    CChoiceDialog::OnCommand(command);
  }
}
