#pragma once

#include "skarl2/controls/wizards/WizardPanel.h"

// Installs one game that the user owns.
class CInstallAppWizard : public skarl2::WizardPanel {
 public:
  CInstallAppWizard(skarl2::Panel* parent, std::string_view name, int appId);

  virtual void Start();
};

inline constexpr std::string_view kFirstInstallPage = "InstallSubChooseApps";

// Adds the pages that choose, convert and load the games of the acquisition session. They need a
// wizard of at least 404 by 396, and widen with it.
void AddInstallPages(skarl2::WizardPanel& wizard);
