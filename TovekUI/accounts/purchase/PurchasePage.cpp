#include "TovekUI/accounts/purchase/PurchasePage.h"

#include <string>

#include "Interfaces/Text.h"
#include "TovekUI/accounts/purchase/PurchaseWizard.h"
#include "TovekUI/document/TovekDoc.h"
#include "skarl2/controls/windows/MessageBox.h"

CPurchasePage::CPurchasePage(CPurchaseWizard& wizard, std::string_view name,
                             std::string_view nextPageName)
    : CWizardPage(&wizard, name, nextPageName), subscriptionId_(wizard.GetSubscriptionId()) {}

const CSubscriptionInfo* CPurchasePage::FindSubscription() const {
  return GetTovekDoc().FindSubscription(subscriptionId_);
}

std::string CPurchasePage::GetSubscriptionName() const {
  const CSubscriptionInfo* subscription = FindSubscription();
  return subscription ? subscription->GetName() : "";
}

bool CPurchasePage::ShipsGoods() const {
  const CSubscriptionInfo* subscription = FindSubscription();
  return subscription && subscription->RequiresShipping();
}

bool CPurchasePage::Refuse(std::string_view text, std::string_view title) {
  (new skarl2::MessageBox(title, text, this))->DoModal(GetWizardPanel());
  return false;
}

bool CPurchasePage::ConfirmFits(std::string_view value, std::size_t room, std::string_view label) {
  if (value.size() <= room) return true;
  const std::u16string text = skarl2::Localize(
      "#Tovek_PurchaseEntryTooLong", {skarl2::Localize(label), text::ToWide(std::to_string(room))});
  (new skarl2::MessageBox(skarl2::Localize("#Tovek_ErrorDataInvalid_Title"), text, this))
      ->DoModal(GetWizardPanel());
  return false;
}
