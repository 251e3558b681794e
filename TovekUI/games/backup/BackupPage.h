#pragma once

#include <string_view>

#include "TovekUI/games/backup/BackupPlan.h"
#include "TovekUI/shared/WizardPage.h"
#include "skarl2/controls/wizards/WizardPanel.h"

namespace backup_page {

inline constexpr std::string_view kGames = "BackupSelectGamesPage";
inline constexpr std::string_view kDirectory = "BackupSelectDirectoryPage";
inline constexpr std::string_view kOptions = "BackupSelectOptionsPage";
inline constexpr std::string_view kCopy = "BackupCopyFilesPage";
inline constexpr std::string_view kCompletion = "BackupCompletionPage";

}  // namespace backup_page

// A page of the backup wizard.
class CBackupPage : public CWizardPage {
 protected:
  // The plan is the wizard's. Both names are of `backup_page`; the last page has no next one.
  CBackupPage(skarl2::Panel* wizard, BackupPlan& plan, std::string_view name,
              std::string_view nextPageName = {})
      : CWizardPage(wizard, name, nextPageName), plan_(plan) {}

  BackupPlan& GetPlan() { return plan_; }

 private:
  BackupPlan& plan_;
};
