#pragma once

#include <string>
#include <string_view>

#include "TovekUI/games/backup/BackupPlan.h"
#include "skarl2/controls/wizards/WizardPanel.h"

namespace backup_page {

inline constexpr std::string_view kGames = "BackupSelectGamesPage";
inline constexpr std::string_view kDirectory = "BackupSelectDirectoryPage";
inline constexpr std::string_view kOptions = "BackupSelectOptionsPage";
inline constexpr std::string_view kCopy = "BackupCopyFilesPage";
inline constexpr std::string_view kCompletion = "BackupCompletionPage";

}  // namespace backup_page

// A page of the backup wizard. It is displayed with Finish disabled.
class CBackupPage : public skarl2::WizardSubPanel {
 protected:
  // The plan is the wizard's. Both names are of `backup_page`; the last page has no next one.
  CBackupPage(skarl2::Panel* wizard, BackupPlan& plan, std::string_view name,
              std::string_view nextPageName = {});

  // For a constructor to call once it has made its controls.
  void LoadLayout();
  BackupPlan& GetPlan() { return plan_; }

  // skarl2::WizardSubPanel:
  void OnDisplay() override;
  skarl2::WizardSubPanel* GetNextSubPanel() override;

 private:
  BackupPlan& plan_;
  std::string_view nextPageName_;
};
