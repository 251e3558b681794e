#pragma once

#include "TovekUI/accounts/creation/CreationPage.h"

namespace skarl2 {
class ListPanel;
}

// Offers free names in place of one that is taken.
class CSubPanelWelcomeCreateNewAccountNameCollision : public CWizardPage {
 public:
  explicit CSubPanelWelcomeCreateNewAccountNameCollision(skarl2::Panel* wizard);

  // CWizardPage:
  const skarl2::ClassMessageMap& GetMessageMap() const override;

 private:
  // CWizardPage:
  void OnDisplay() override;
  skarl2::WizardSubPanel* GetNextSubPanel() override;

  void OnAccountName(std::string_view name) { SetPlainText("AccountName", name); }
  void OnItemSelected();
  void OnClearSuggestions();
  void OnSuggestion(std::string_view name);

  skarl2::ListPanel* list_ = nullptr;  // Owned by this panel.
};
