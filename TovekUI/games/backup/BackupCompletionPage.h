#pragma once

#include "TovekUI/games/backup/BackupPage.h"

// Says where the backup is, and offers to open that folder.
class CBackupCompletionPage : public CBackupPage {
 public:
  CBackupCompletionPage(skarl2::Panel* wizard, BackupPlan& plan);

 private:
  // CBackupPage:
  void OnDisplay() override;
  void OnCommand(std::string_view command) override;
};
