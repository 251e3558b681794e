#include "TovekUI/games/backup/BackupSelectOptionsPage.h"

#include <algorithm>

#include "Interfaces/Text.h"
#include "TovekUI/shared/Boxes.h"
#include "TovekUI/shared/SafeNames.h"
#include "skarl2/controls/core/Messages.h"
#include "skarl2/controls/text/ComboBox.h"

namespace {

constexpr int kSizeLines = 6;
constexpr double kExpectedCompression = 0.6;
// Leaves room for a disk's number and extension in the 255 bytes of a file name.
constexpr std::size_t kMaxNameBytes = 240;

}  // namespace

CBackupSelectOptionsPage::CBackupSelectOptionsPage(skarl2::Panel* wizard, BackupPlan& plan)
    : CBackupPage(wizard, plan, backup_page::kOptions, backup_page::kCopy),
      sizes_(new skarl2::ComboBox(this, "SizeCombo", kSizeLines, /*editable=*/false)) {
  const int cd = AddDiskSize("#Tovek_BackupSize_CD", BackupPlan::kCdSize);
  AddDiskSize("#Tovek_BackupSize_DVD", BackupPlan::kDvdSize);
  LoadLayout();
  sizes_->ActivateItem(cd);
}

const skarl2::ClassMessageMap& CBackupSelectOptionsPage::GetMessageMap() const {
  static const skarl2::ClassMessageMap& map = skarl2::DefineMessageMap(
      "CBackupSelectOptionsPage", CBackupPage::GetMessageMap(),
      {{skarl2::msg::kTextChanged, &CBackupSelectOptionsPage::OnTextChanged}});
  return map;
}

int CBackupSelectOptionsPage::AddDiskSize(std::string_view token, int megabytes) {
  return sizes_->AddItem(token, skarl2::MakeKeyValues("BackupSize", "size", megabytes).get());
}

int CBackupSelectOptionsPage::GetDiskSize() const {
  const skarl2::KeyValues* item = sizes_->GetActiveItemUserData();
  return item ? item->GetInt("size") : BackupPlan::kCdSize;
}

void CBackupSelectOptionsPage::OnDisplayAsNext() {
  SetControlString("ArchiveName", GetPlan().archiveName);
}

void CBackupSelectOptionsPage::OnDisplay() {
  CBackupPage::OnDisplay();
  OnTextChanged();
}

void CBackupSelectOptionsPage::OnTextChanged() {
  const auto expectedSize = static_cast<int>(GetPlan().totalSize * kExpectedCompression);
  const int diskSize = GetDiskSize();
  SetDialogVariable("disks", std::max((expectedSize + diskSize - 1) / diskSize, 1));
}

bool CBackupSelectOptionsPage::ConfirmNext() {
  const std::string name(text::Trim(MakeSafeName(GetControlString("ArchiveName"))));
  if (name.empty() || name.size() > kMaxNameBytes) {
    ShowBox("#Tovek_BadBackupName_Title", "#Tovek_BadBackupName_Info", this);
    return false;
  }
  GetPlan().archiveName = name;
  GetPlan().diskSize = GetDiskSize();
  if (GetPlan().IsNameTaken()) {
    ShowBox("#Tovek_BackupFileAlreadyExists_Title", "#Tovek_BackupFileAlreadyExists_Info", this);
    return false;
  }
  return true;
}
