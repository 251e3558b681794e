#pragma once

#include <string>
#include <vector>

#include "TovekUI/accounts/creation/CreationPage.h"

// Asks for the account name and the password, and finds out whether the name is free.
class CSubPanelWelcomeCreateNewAccountAccountName : public CCreationPage {
 public:
  explicit CSubPanelWelcomeCreateNewAccountAccountName(skarl2::Panel* wizard);

 private:
  // CCreationPage:
  bool ConfirmNext() override;
  skarl2::WizardSubPanel* GetNextSubPanel() override;

  bool CheckName(std::string_view name);
  bool CheckPassword(std::string_view password);

  std::vector<std::string> suggestions_;  // Empty unless the name is taken.
};
