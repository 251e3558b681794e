#include "TovekUI/accounts/purchase/DuplicateCCDialog.h"

#include "Interfaces/Text.h"
#include "skarl2/controls/buttons/Button.h"

CDuplicateCCDialog::CDuplicateCCDialog(skarl2::Panel* parent)
    : Frame(parent, "Duplicate"),
      okButton_(AddDialogButton("OKButton", "#skarl_OK", "ContinueProcess")) {
  AddDialogButton("CancelButton", "#skarl_Cancel", "Cancel");
  SetTitle("#TovekUI_CCWarning");
  SetSizeable(false);
  SetMinimizeButtonVisible(false);
  SetMinimizeToSysTrayButtonVisible(false);
  SetDeleteSelfOnClose(true);
  LoadControlSettings("tovek/cached/DuplicateCC.res");
}

void CDuplicateCCDialog::DoModal() {
  MoveToCenterOfScreen();
  Activate();
  okButton_->RequestFocus();
  skarl2::GetInput()->SetAppModalPanel(GetRuntimePanel());
}

void CDuplicateCCDialog::OnCommand(std::string_view command) {
  if (text::EqualsNoCase(command, "ContinueProcess")) {
    PostMessage(GetParent(), skarl2::MakeKeyValues("Command", "command", command));
    Close();
  } else if (text::EqualsNoCase(command, "Cancel")) {
    Close();
  } else {
    Frame::OnCommand(command);
  }
}
