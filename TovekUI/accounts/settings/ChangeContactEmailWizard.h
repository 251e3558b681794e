#pragma once

#include "skarl2/controls/wizards/WizardPanel.h"

// Changes the account's e-mail address. Finish has the parent laid out again, so that it can show
// the new one.
class CChangeContactEmailWizard : public skarl2::WizardPanel {
 public:
  explicit CChangeContactEmailWizard(skarl2::Panel* parent);

  void Start();

  // skarl2::WizardPanel:
  void OnFinishButton() override;
};
