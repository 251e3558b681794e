#pragma once

#include <cstdint>

#include "TovekUI/games/backup/BackupPage.h"
#include "skarl2/controls/core/Commands.h"

namespace skarl2 {
class DirectorySelectDialog;
}

// Lets the user choose a folder that has room for the backup.
class CBackupSelectDirectoryPage : public CBackupPage {
 public:
  CBackupSelectDirectoryPage(skarl2::Panel* wizard, BackupPlan& plan);

 private:
  virtual void OnDirectorySelected(std::string_view folder);
  void Browse();
  std::int64_t GetFreeMegabytes() const;

  // CBackupPage:
  const skarl2::ClassMessageMap& GetMessageMap() const override;
  void OnCommand(std::string_view command) override;
  const skarl2::ClassCommands& GetCommands() const override;
  static const skarl2::Command<CBackupSelectDirectoryPage> kCommands[];
  void OnDisplayAsNext() override;
  void OnDisplay() override;
  bool ConfirmNext() override;

  std::string shownFolder_;
  skarl2::HandleTo<skarl2::DirectorySelectDialog> picker_;  // Deletes itself when it closes.
};
