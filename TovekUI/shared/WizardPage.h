#pragma once

#include <string>
#include <string_view>

#include "skarl2/controls/wizards/WizardSubPanel.h"

// A choice among a wizard's buttons: `EnableOnly({.back = true, .cancel = true})`.
struct WizardButtons {
  bool back = false;
  bool next = false;
  bool finish = false;
  bool cancel = false;
};

// A page of one of the client's wizards. It is displayed with Finish disabled and the key focus in
// its first field.
class CWizardPage : public skarl2::WizardSubPanel {
 public:
  // The last page, and one that overrides `GetNextSubPanel`, needs no `nextPageName`.
  CWizardPage(skarl2::Panel* wizard, std::string_view name, std::string_view nextPageName = {});

  // Does nothing once the user has left the page, since the buttons then serve another.
  void EnableOnly(WizardButtons buttons);

  // skarl2::WizardSubPanel:
  void OnDisplay() override;
  skarl2::WizardSubPanel* GetNextSubPanel() override;

 protected:
  // Loads the layout that is named after the page. Call it once the page has made its own controls.
  void LoadLayout(std::string_view folder = "Tovek/Cached");
  void SetPlainText(std::string_view controlName, std::string_view plain);
  void FocusControl(std::string_view controlName);
  bool HasNextPage() const { return !nextPageName_.empty(); }

 private:
  std::string nextPageName_;
};
