#include "TovekUI/shared/ChoiceDialog.h"

#include "Interfaces/Text.h"

CChoiceDialog::CChoiceDialog(skarl2::Panel* parent, std::string_view name, std::string_view title)
    : Frame(parent, name) {
  SetTitle(title);
  SetSizeable(false);
  SetMinimizeButtonVisible(false);
  SetMinimizeToSysTrayButtonVisible(false);
  SetDeleteSelfOnClose(true);
}

void CChoiceDialog::DoModal() {
  MoveToCenterOfScreen();
  Activate();
  skarl2::GetInput()->SetAppModalPanel(GetRuntimePanel());
}

void CChoiceDialog::OnCommand(std::string_view command) {
  if (text::EqualsNoCase(command, "Cancel")) {
    Close();
  } else {
    Frame::OnCommand(command);
  }
}
