#include "TovekUI/games/backup/BackupSelectDirectoryPage.h"

#include "Interfaces/Text.h"
#include "TovekUI/games/backup/PackFile.h"
#include "TovekUI/shared/Boxes.h"
#include "TovekUI/shared/Formats.h"
#include "host/os/files/Paths.h"
#include "skarl2/controls/core/Commands.h"
#include "skarl2/controls/core/Messages.h"
#include "skarl2/controls/labels/LabelText.h"
#include "skarl2/controls/pickers/DirectorySelectDialog.h"

namespace {

constexpr std::string_view kRefusalTitle = "#Tovek_BadBackupDir_Title";

bool IsRootFolder(std::string_view folder) {
  return os::IsInsideFolder("/", os::ResolvePath(folder));
}

}  // namespace

CBackupSelectDirectoryPage::CBackupSelectDirectoryPage(skarl2::Panel* wizard, BackupPlan& plan)
    : CBackupPage(wizard, plan, backup_page::kDirectory, backup_page::kOptions) {
  LoadLayout();
}

const skarl2::ClassMessageMap& CBackupSelectDirectoryPage::GetMessageMap() const {
  static const skarl2::ClassMessageMap& map = skarl2::DefineMessageMap(
      "CBackupSelectDirectoryPage", CBackupPage::GetMessageMap(),
      {{skarl2::msg::kDirectorySelected, &CBackupSelectDirectoryPage::OnDirectorySelected,
        skarl2::key::kDir}});
  return map;
}

void CBackupSelectDirectoryPage::OnDisplayAsNext() {
  shownFolder_ = GetPlan().folder;
}

void CBackupSelectDirectoryPage::OnDisplay() {
  CBackupPage::OnDisplay();
  OnDirectorySelected(shownFolder_);
  GetWizardPanel()->FocusDefaultButton();
}

void CBackupSelectDirectoryPage::OnDirectorySelected(std::string_view folder) {
  shownFolder_ = folder;
  SetControlString("DirectoryLabel", skarl2::AsLabelText(shownFolder_));
  SetControlString("SpaceRequiredLabel", FormatMegabytes(GetPlan().totalSize));
  SetControlString("SpaceAvailableLabel", FormatMegabytes(GetFreeMegabytes()));
}

std::int64_t CBackupSelectDirectoryPage::GetFreeMegabytes() const {
  return static_cast<std::int64_t>(skarl2::GetSystem()->GetFreeDiskSpace(shownFolder_)) /
         kBytesPerMegabyte;
}

const skarl2::Command<CBackupSelectDirectoryPage> CBackupSelectDirectoryPage::kCommands[] = {
    {"Browse", [](CBackupSelectDirectoryPage& page) { page.Browse(); }},
};

void CBackupSelectDirectoryPage::OnCommand(std::string_view command) {
  if (!RunCommand(*this, kCommands, command)) CBackupPage::OnCommand(command);
}

const skarl2::ClassCommands& CBackupSelectDirectoryPage::GetCommands() const {
  static const skarl2::ClassCommands commands(kCommands, CBackupPage::GetCommands());
  return commands;
}

void CBackupSelectDirectoryPage::Browse() {
  // As a child, it sends its action signals here.
  if (!picker_)
    picker_ = new skarl2::DirectorySelectDialog(this, "#Tovek_SelectBackupDirectory_Title");
  picker_->SetStartDirectory(shownFolder_);
  picker_->ActivateCentered();
}

bool CBackupSelectDirectoryPage::ConfirmNext() {
  if (IsRootFolder(shownFolder_)) {
    ShowBox(kRefusalTitle, "#Tovek_CannotBackupToRootDirectory", this);
    return false;
  }
  if (GetPlan().totalSize > GetFreeMegabytes()) {
    ShowBox(kRefusalTitle, "#Tovek_CannotBackupNoEnoughDiskSpace", this);
    return false;
  }
  GetPlan().folder = shownFolder_;
  return true;
}
