#include "TovekUI/accounts/purchase/PurchaseWizard.h"

#include "TovekUI/accounts/purchase/AddressPages.h"
#include "TovekUI/accounts/purchase/CardPages.h"
#include "TovekUI/accounts/purchase/IntroPages.h"
#include "TovekUI/accounts/purchase/ReviewPage.h"
#include "TovekUI/document/TovekDoc.h"
#include "TovekUI/games/install/InstallAppWizard.h"
#include "TovekUI/shared/AcquisitionSession.h"
#include "TovekUI/shared/HtmlTemplate.h"
#include "skarl2/controls/labels/LabelText.h"

namespace {

constexpr skarl2::Size kSize = {404, 396};

CPurchaseWizard* currentWizard = nullptr;

}  // namespace

CPurchaseWizard::CPurchaseWizard(skarl2::Panel* parent, std::string_view name, int subscriptionId)
    : WizardPanel(parent, name), subscriptionId_(subscriptionId) {
  currentWizard = this;
  SetDeleteSelfOnClose(true);
  SetSize(kSize.wide, kSize.tall);
  MoveToCenterOfScreen();
  SetTitle("#Tovek_PurchaseProductIntroTitle");
  const CSubscriptionInfo* subscription = GetTovekDoc().FindSubscription(subscriptionId);
  SetDialogVariable("subscription",
                    subscription ? skarl2::AsLabelText(subscription->GetName()) : "");

  GetAcquisitionSession().Reset();
  GetAcquisitionSession().SetSubscriptionId(subscriptionId);

  introPage_ = new CPurchaseSubIntro(*this);
  new CPurchaseSubUserInfo(*this);
  new CPurchaseSubCreditCardInfo(*this);
  new CPurchaseSubCreditCardCVV2(*this);
  new CPurchaseSubCreditCardAmex(*this);
  new CPurchaseSubCreditCardDiners(*this);
  new CPurchaseSubBillingInfo(*this);
  new CPurchaseSubShippingInfo(*this);
  reviewPage_ = new CPurchaseSubBillingInfoReview(*this);
  AddInstallPages(*this);
}

CPurchaseWizard::~CPurchaseWizard() {
  if (currentWizard == this) currentWizard = nullptr;
  RemoveTemporaryPage();
}

CPurchaseWizard* CPurchaseWizard::GetCurrent() {
  return currentWizard;
}

void CPurchaseWizard::Start() {
  Run(introPage_);
}

bool CPurchaseWizard::OnReceipt(int subscriptionId, const SubscriptionReceipt& receipt) {
  // Another purchase may have earned the buyer a discount.
  if (GetCurrentSubPanel() == introPage_) introPage_->Refresh();
  return GetCurrentSubPanel() == reviewPage_ && reviewPage_->OnReceipt(subscriptionId, receipt);
}
