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

void CChoiceDialog::OnCommand(std::string_view command) {
  static constexpr skarl2::Command<CChoiceDialog> kCommands[] = {
      {"Cancel", [](CChoiceDialog& dialog) { dialog.Close(); }},
  };
  if (!RunCommand(*this, kCommands, command)) Frame::OnCommand(command);
}
