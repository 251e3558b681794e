#pragma once

#include <string>
#include <string_view>

#include "skarl2/controls/wizards/WizardSubPanel.h"

// A page of one of the account wizards. It is displayed with Finish disabled and the key focus in
// its first field.
class CAccountWizardPage : public skarl2::WizardSubPanel {
 public:
  // The parent is the wizard. A page that overrides `GetNextSubPanel` needs no `nextPageName`.
  CAccountWizardPage(skarl2::Panel* parent, std::string_view name,
                     std::string_view nextPageName = {});

  // Sets a label or a field at once, and never takes the text for a token.
  void SetPlainText(std::string_view controlName, std::string_view plain);

  // skarl2::WizardSubPanel:
  void OnDisplay() override;
  skarl2::WizardSubPanel* GetNextSubPanel() override;

 protected:
  // Leaves only Finish enabled, as on a wizard's last page.
  void OfferOnlyFinish();
  void FocusControl(std::string_view controlName);

 private:
  std::string nextPageName_;
};
