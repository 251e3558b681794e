#pragma once

#include "TovekUI/games/backup/BackupPage.h"

namespace skarl2 {
class CheckButtonList;
}

// Lets the user tick games among those that are fully downloaded.
class CBackupSelectGamesPage : public CBackupPage {
 public:
  // The app id, in the wizard's data, of the game that starts out ticked.
  static constexpr std::string_view kTickedGameKey = "gameToBackup";

  CBackupSelectGamesPage(skarl2::Panel* wizard, BackupPlan& plan);

 private:
  virtual void OnCheckButtonChecked();

  // CBackupPage:
  const skarl2::ClassMessageMap& GetMessageMap() const override;
  void OnDisplayAsNext() override;
  void OnDisplay() override;

  skarl2::CheckButtonList* games_ = nullptr;  // Owned by this panel.
};
