#include "TovekUI/games/backup/BackupCopyFilesPage.h"

#include "TovekUI/shared/Boxes.h"
#include "skarl2/controls/core/Messages.h"
#include "skarl2/controls/indicators/ProgressBar.h"
#include "skarl2/controls/labels/Label.h"
#include "skarl2/controls/labels/LabelText.h"

namespace {

constexpr float kSecondsBetweenEstimates = 1;

float Now() {
  return static_cast<float>(skarl2::GetSystem()->GetFrameTime());
}

skarl2::KeyValuesPtr MakeProgressMessage(float progress) {
  return skarl2::MakeKeyValues(skarl2::msg::kSetProgress, skarl2::key::kProgress, progress);
}

}  // namespace

CBackupCopyFilesPage::CBackupCopyFilesPage(skarl2::Panel* wizard, BackupPlan& plan)
    : CBackupPage(wizard, plan, backup_page::kCopy, backup_page::kCompletion),
      fileProgress_(new skarl2::ProgressBar(this, "FileProgress")),
      totalProgress_(new skarl2::ProgressBar(this, "TotalProgress")),
      timeRemaining_(new skarl2::Label(this, "TimeReminingLabel", "")) {
  LoadLayout();
}

void CBackupCopyFilesPage::OnDisplayAsNext() {
  GetWizardPanel()->SetPrevButtonEnabled(false);
  skarl2::GetSkarl()->AddTickSignal(GetRuntimePanel());
  startTime_ = lastEstimateTime_ = Now();
  writer_.emplace(GetPlan());
  Advance(&CBackupWriter::Start);
}

void CBackupCopyFilesPage::OnDisplay() {
  CBackupPage::OnDisplay();
  GetWizardPanel()->SetNextButtonEnabled(false);
}

void CBackupCopyFilesPage::OnTick() {
  if (writer_) Advance(&CBackupWriter::WriteChunk);
}

bool CBackupCopyFilesPage::ConfirmCancel() {
  writer_.reset();
  return true;
}

void CBackupCopyFilesPage::Advance(void (CBackupWriter::*step)()) {
  try {
    (*writer_.*step)();
  } catch (const BackupFailure& failure) {
    return Fail(failure);
  }
  if (writer_->IsFinished()) {
    Complete();
  } else {
    ShowProgress();
  }
}

void CBackupCopyFilesPage::ShowProgress() {
  if (writer_->IsAtStartOfCache())
    SetDialogVariable("file", skarl2::AsLabelText(writer_->GetCacheName()));
  // Posted, because a waiting message keeps the runtime from sleeping before the next chunk.
  PostMessage(fileProgress_, MakeProgressMessage(writer_->GetCacheProgress()));
  PostMessage(totalProgress_, MakeProgressMessage(writer_->GetTotalProgress()));
  if (Now() - lastEstimateTime_ > kSecondsBetweenEstimates || writer_->IsAtStartOfCache())
    ShowEstimate();
}

void CBackupCopyFilesPage::ShowEstimate() {
  lastEstimateTime_ = Now();
  const std::optional<std::u16string> estimate = skarl2::ProgressBar::ConstructTimeRemainingString(
      startTime_, Now(), writer_->GetTotalProgress(), lastEstimateTime_,
      /*addRemainingSuffix=*/false);
  timeRemaining_->SetText(estimate.value_or(u""));
}

void CBackupCopyFilesPage::Complete() {
  writer_.reset();
  timeRemaining_->SetText("");
  skarl2::WizardPanel& wizard = *GetWizardPanel();
  wizard.SetCancelButtonEnabled(false);
  wizard.SetNextButtonEnabled(true);
  wizard.OnNextButton();
}

void CBackupCopyFilesPage::Fail(const BackupFailure& failure) {
  GetWizardPanel()->OnCancelButton();
  ShowBoxWithVariable("#Tovek_BackupFailed_Title", failure.token, "file", failure.file);
}
