#pragma once

#include "TovekUI/accounts/purchase/PurchasePage.h"

namespace skarl2 {
class RichText;
}

// Shows what is being bought, for how much, and on which terms.
class CPurchaseSubIntro : public CPurchasePage {
 public:
  explicit CPurchaseSubIntro(CPurchaseWizard& wizard);

  // Fills the page anew from the document.
  void Refresh();

  // CPurchasePage:
  void OnDisplay() override { Refresh(); }
  bool ConfirmNext() override;

 private:
  void ShowPrices(const CSubscriptionInfo& subscription);
  void ShowDiscount(int number, std::string_view name, std::string_view amount);
  bool ListContents(const CSubscriptionInfo& subscription);  // True when a game is unreleased.
  void SetLabelToken(std::string_view labelName, std::string_view token);

  skarl2::RichText* appsList_;  // Owned by this panel.
};

// Takes the card holder's name.
class CPurchaseSubUserInfo : public CPurchasePage {
 public:
  explicit CPurchaseSubUserInfo(CPurchaseWizard& wizard);

  // CPurchasePage:
  bool ConfirmNext() override;
};
