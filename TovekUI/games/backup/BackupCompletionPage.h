#pragma once

#include "TovekUI/games/backup/BackupPage.h"
#include "skarl2/controls/core/Commands.h"

// Says where the backup is, and offers to open that folder.
class CBackupCompletionPage : public CBackupPage {
 public:
  CBackupCompletionPage(skarl2::Panel* wizard, BackupPlan& plan);

 private:
  // CBackupPage:
  void OnDisplay() override;
  void OnCommand(std::string_view command) override;
  const skarl2::ClassCommands& GetCommands() const override;
  static const skarl2::Command<CBackupCompletionPage> kCommands[];
};
