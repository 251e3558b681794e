#include "TovekUI/games/backup/BackupWizard.h"

#include "Interfaces/filesystem/IFileSystem.h"
#include "TovekUI/document/TovekDoc.h"
#include "TovekUI/games/backup/BackupCompletionPage.h"
#include "TovekUI/games/backup/BackupCopyFilesPage.h"
#include "TovekUI/games/backup/BackupSelectDirectoryPage.h"
#include "TovekUI/games/backup/BackupSelectGamesPage.h"
#include "TovekUI/games/backup/BackupSelectOptionsPage.h"
#include "TovekUI/shared/SafeNames.h"

namespace {

constexpr skarl2::Size kSize = {404, 396};
constexpr char kDefaultFolder[] = "Backups";

}  // namespace

CBackupWizard::CBackupWizard(skarl2::Panel* parent) : WizardPanel(parent, "BackupWizard") {
  SetTitle("#Tovek_Backup_Title");
  SetSize(kSize.wide, kSize.tall);
  new CBackupSelectGamesPage(this, plan_);
  new CBackupSelectDirectoryPage(this, plan_);
  new CBackupSelectOptionsPage(this, plan_);
  new CBackupCopyFilesPage(this, plan_);
  new CBackupCompletionPage(this, plan_);
}

void CBackupWizard::StartBackup(int appId) {
  skarl2::IFileSystem& files = *skarl2::GetFileSystem();
  files.CreateDirHierarchy(kDefaultFolder, "PLATFORM");
  plan_.folder = files.GetLocalPath(kDefaultFolder).value_or(kDefaultFolder);

  const CGameInfo* game = GetTovekDoc().FindGame(appId);
  plan_.archiveName = game ? MakeSafeName("TovekBackup " + game->GetName().str()) : "TovekBackup";

  GetWizardData()->SetInt(CBackupSelectGamesPage::kTickedGameKey, appId);
  MoveToCenterOfScreen();
  Run(GetSubPanelByName(backup_page::kGames));
}
