#pragma once

#include <optional>

#include "TovekUI/games/backup/BackupPage.h"
#include "TovekUI/games/backup/BackupWriter.h"

namespace skarl2 {
class Label;
class ProgressBar;
}  // namespace skarl2

// Writes one chunk of the backup in each frame, and turns the page after the last. A failure closes
// the wizard.
class CBackupCopyFilesPage : public CBackupPage {
 public:
  CBackupCopyFilesPage(skarl2::Panel* wizard, BackupPlan& plan);

 private:
  void Advance(void (CBackupWriter::*step)());
  void ShowProgress();
  void ShowEstimate();
  void Complete();
  void Fail(const BackupFailure& failure);

  // CBackupPage:
  void OnDisplayAsNext() override;
  void OnDisplay() override;
  bool ConfirmCancel() override;
  void OnTick() override;

  // Owned by this panel.
  skarl2::ProgressBar* fileProgress_ = nullptr;
  skarl2::ProgressBar* totalProgress_ = nullptr;
  skarl2::Label* timeRemaining_ = nullptr;

  std::optional<CBackupWriter> writer_;  // While the backup is being written.
  float startTime_ = 0;
  float lastEstimateTime_ = 0;
};
