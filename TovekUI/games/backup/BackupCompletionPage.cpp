#include "TovekUI/games/backup/BackupCompletionPage.h"

#include "Interfaces/Text.h"
#include "skarl2/controls/core/Commands.h"
#include "skarl2/controls/core/OpenAddress.h"
#include "skarl2/controls/labels/LabelText.h"

CBackupCompletionPage::CBackupCompletionPage(skarl2::Panel* wizard, BackupPlan& plan)
    : CBackupPage(wizard, plan, backup_page::kCompletion) {
  LoadLayout();
}

void CBackupCompletionPage::OnDisplay() {
  skarl2::WizardPanel& wizard = *GetWizardPanel();
  wizard.SetFinishButtonEnabled(true);
  wizard.SetNextButtonEnabled(false);
  wizard.SetPrevButtonEnabled(false);
  wizard.SetCancelButtonEnabled(false);
  wizard.FocusDefaultButton();
  SetDialogVariable("dir", skarl2::AsLabelText(GetPlan().folder));
  SetDialogVariable("name", skarl2::AsLabelText(GetPlan().archiveName));
}

const skarl2::Command<CBackupCompletionPage> CBackupCompletionPage::kCommands[] = {
    {"OpenBackupFolder",
     [](CBackupCompletionPage& page) { skarl2::OpenOnDesktop(page.GetPlan().folder, "explore"); }},
};

void CBackupCompletionPage::OnCommand(std::string_view command) {
  if (!RunCommand(*this, kCommands, command)) CBackupPage::OnCommand(command);
}

const skarl2::ClassCommands& CBackupCompletionPage::GetCommands() const {
  static const skarl2::ClassCommands commands(kCommands, CBackupPage::GetCommands());
  return commands;
}
