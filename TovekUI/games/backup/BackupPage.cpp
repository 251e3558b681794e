#include "TovekUI/games/backup/BackupPage.h"

CBackupPage::CBackupPage(skarl2::Panel* wizard, BackupPlan& plan, std::string_view name,
                         std::string_view nextPageName)
    : WizardSubPanel(wizard, name), plan_(plan), nextPageName_(nextPageName) {}

void CBackupPage::LoadLayout() {
  LoadControlSettings("tovek/cached/" + std::string(GetName()) + ".res");
}

void CBackupPage::OnDisplay() {
  GetWizardPanel()->SetFinishButtonEnabled(false);
}

skarl2::WizardSubPanel* CBackupPage::GetNextSubPanel() {
  return nextPageName_.empty() ? nullptr : GetSiblingSubPanel(nextPageName_);
}
