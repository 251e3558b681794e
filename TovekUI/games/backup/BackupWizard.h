#pragma once

#include "TovekUI/games/backup/BackupPlan.h"
#include "skarl2/controls/wizards/WizardPanel.h"

// Writes the caches of installed games into files that fit on CDs or DVDs.
class CBackupWizard : public skarl2::WizardPanel {
 public:
  explicit CBackupWizard(skarl2::Panel* parent);

  // Shows the wizard with that game ticked, if it is one.
  void StartBackup(int appId);

 private:
  BackupPlan plan_;  // The pages fill it in.
};
