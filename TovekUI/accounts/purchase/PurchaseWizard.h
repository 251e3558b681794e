#pragma once

#include "Interfaces/engine/PurchaseRecords.h"
#include "skarl2/controls/wizards/WizardPanel.h"

class CPurchaseSubBillingInfoReview;
class CPurchaseSubIntro;

// Buys one subscription by card, and goes on to install its games. It deletes itself when it
// closes.
class CPurchaseWizard : public skarl2::WizardPanel {
 public:
  CPurchaseWizard(skarl2::Panel* parent, std::string_view name, int subscriptionId);
  ~CPurchaseWizard() override;

  // The one that exists, or null.
  static CPurchaseWizard* GetCurrent();

  void Start();
  int GetSubscriptionId() const { return subscriptionId_; }
  // True when the wizard has shown the receipt, so that nothing else needs to.
  bool OnReceipt(int subscriptionId, const SubscriptionReceipt& receipt);

 private:
  int subscriptionId_;
  CPurchaseSubIntro* introPage_ = nullptr;               // Owned by this panel.
  CPurchaseSubBillingInfoReview* reviewPage_ = nullptr;  // Owned by this panel.
};
