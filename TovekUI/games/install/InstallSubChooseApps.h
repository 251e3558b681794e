#pragma once

#include <vector>

#include "skarl2/controls/wizards/WizardSubPanel.h"

namespace skarl2 {
class CheckButtonList;
}

// Shows the room that an install needs. After a purchase the user picks among the games bought.
class CInstallSubChooseApps : public skarl2::WizardSubPanel {
 public:
  CInstallSubChooseApps(skarl2::Panel* parent, std::string_view name);

  // skarl2::WizardSubPanel:
  const skarl2::ClassMessageMap& GetMessageMap() const override;
  void OnDisplayAsNext() override;
  void OnDisplay() override;
  bool ConfirmNext() override;
  skarl2::WizardSubPanel* GetNextSubPanel() override;

 private:
  void OfferPurchasedGames();
  void ShowChosenGame();
  void OnChoiceChanged();

  skarl2::CheckButtonList* list_;  // Owned by this panel.
  std::vector<int> offeredApps_;   // By item id, after a purchase.
};
