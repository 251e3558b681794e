#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "TovekUI/shared/WizardPage.h"

class CPurchaseWizard;
class CSubscriptionInfo;

// A page of the purchase wizard.
class CPurchasePage : public CWizardPage {
 protected:
  CPurchasePage(CPurchaseWizard& wizard, std::string_view name, std::string_view nextPageName = {});

  int GetSubscriptionId() const { return subscriptionId_; }
  // A refresh replaces the record, and one that fails leaves none.
  const CSubscriptionInfo* FindSubscription() const;
  std::string GetSubscriptionName() const;
  bool ShipsGoods() const;

  // Tells the user why the page stays, and answers false.
  bool Refuse(std::string_view text, std::string_view title = "#Tovek_ErrorDataInvalid_Title");
  // Whether the text fits in so many bytes of the order. If not, the user is told which entry,
  // named by its label's token, to shorten.
  bool ConfirmFits(std::string_view value, std::size_t room, std::string_view label);

 private:
  int subscriptionId_;
};
