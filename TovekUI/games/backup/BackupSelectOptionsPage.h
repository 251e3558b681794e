#pragma once

#include "TovekUI/games/backup/BackupPage.h"

namespace skarl2 {
class ComboBox;
}

// Asks for the backup's name and the size of its disks.
class CBackupSelectOptionsPage : public CBackupPage {
 public:
  CBackupSelectOptionsPage(skarl2::Panel* wizard, BackupPlan& plan);

 private:
  virtual void OnTextChanged();
  int AddDiskSize(std::string_view token, int megabytes);
  int GetDiskSize() const;

  // CBackupPage:
  const skarl2::ClassMessageMap& GetMessageMap() const override;
  void OnCommand(std::string_view) override {}
  void OnDisplayAsNext() override;
  void OnDisplay() override;
  bool ConfirmNext() override;

  skarl2::ComboBox* sizes_ = nullptr;  // Owned by this panel.
};
