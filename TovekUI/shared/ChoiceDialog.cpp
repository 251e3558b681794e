#include "TovekUI/shared/ChoiceDialog.h"

#include "Interfaces/Text.h"
#include "skarl2/controls/core/Commands.h"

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

const skarl2::Command<CChoiceDialog> CChoiceDialog::kCommands[] = {
    {"Cancel", [](CChoiceDialog& dialog) { dialog.Close(); }},
};

void CChoiceDialog::OnCommand(std::string_view command) {
  if (!RunCommand(*this, kCommands, command)) Frame::OnCommand(command);
}

const skarl2::ClassCommands& CChoiceDialog::GetCommands() const {
  static const skarl2::ClassCommands commands(kCommands, Frame::GetCommands());
  return commands;
}
