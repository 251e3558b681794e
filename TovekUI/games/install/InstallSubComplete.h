#pragma once

#include "skarl2/controls/wizards/WizardSubPanel.h"

namespace skarl2 {
class CheckButton;
}

// The last page of an install, which can start the game.
class CInstallSubComplete : public skarl2::WizardSubPanel {
 public:
  CInstallSubComplete(skarl2::Panel* parent, std::string_view name);

  // skarl2::WizardSubPanel:
  void OnDisplay() override;
  bool ConfirmFinish() override;
  skarl2::WizardSubPanel* GetNextSubPanel() override { return nullptr; }

 private:
  skarl2::CheckButton* autoLaunchBox_;  // Owned by this panel.
};
