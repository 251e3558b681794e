#include "TovekUI/accounts/creation/CreationPage.h"

#include "TovekUI/shared/Boxes.h"
#include "skarl2/controls/wizards/WizardPanel.h"

void CCreationPage::OnDisplay() {
  CWizardPage::OnDisplay();
  GetWizardPanel()->SetTitle(kCreateAccountTitle);
}

bool CCreationPage::Refuse(std::string_view text, std::string_view fieldName) {
  FocusControl(fieldName);
  ShowBox(kCreateAccountTitle, text);
  return false;
}
