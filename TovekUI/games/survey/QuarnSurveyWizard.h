#pragma once

#include "skarl2/controls/wizards/WizardPanel.h"

// Offers the voluntary hardware survey, shows what it found and uploads that. It is modal, and
// deletes itself when it closes.
class CQuarnSurveyWizard : public skarl2::WizardPanel {
 public:
  explicit CQuarnSurveyWizard(skarl2::Panel* parent);

  // Starts, or starts again, at the first page; at the last once the survey has been answered.
  virtual void RunSurvey();
};

// Remembers the one wizard.
skarl2::HandleTo<CQuarnSurveyWizard>& GetSurveyWizardHandle();

// Does nothing offline, or once the survey has been answered.
void OpenSurveyWizardIfDue(skarl2::HandleTo<CQuarnSurveyWizard>& wizard);
