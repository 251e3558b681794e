#pragma once

#include "TovekUI/accounts/creation/CreationPage.h"

namespace skarl2 {
class HTML;
}

// Shows the new account's details as a page to print. That page holds the password, so its file
// exists only while it is on show. When it cannot be written, the page says so in its place.
class CSubPanelWelcomeCreateNewAccountPrintDetails : public CWizardPage {
 public:
  explicit CSubPanelWelcomeCreateNewAccountPrintDetails(skarl2::Panel* wizard);
  ~CSubPanelWelcomeCreateNewAccountPrintDetails() override;

 private:
  // CWizardPage:
  void OnDisplay() override;
  skarl2::WizardSubPanel* GetNextSubPanel() override;

  void RemovePage();

  skarl2::HTML* view_ = nullptr;  // Owned by this panel.
  bool pageWritten_ = false;
};
