// What the review page shows, and what its buttons do.

#include "TovekUI/accounts/purchase/ReviewPage.h"

#include "Interfaces/Text.h"
#include "TovekUI/accounts/purchase/Billing.h"
#include "TovekUI/accounts/purchase/Cards.h"
#include "TovekUI/accounts/purchase/PurchaseKeys.h"
#include "TovekUI/accounts/receipts/Receipts.h"
#include "TovekUI/document/TovekDoc.h"
#include "TovekUI/games/install/InstallAppWizard.h"
#include "TovekUI/shared/Client.h"
#include "TovekUI/shared/Formats.h"
#include "skarl2/controls/core/Commands.h"
#include "skarl2/controls/labels/LabelText.h"
#include "skarl2/controls/wizards/WizardPanel.h"

using skarl2::KeyValues;
using namespace purchase_key;

CPurchaseSubBillingInfoReview::CPurchaseSubBillingInfoReview(CPurchaseWizard& wizard)
    : CPurchasePage(wizard, "PurchaseSubBillingInfoReview", kFirstInstallPage) {
  skarl2::GetSkarl()->AddTickSignal(GetRuntimePanel(), /*intervalMillis=*/0);
  RegisterReceiptLayouts(*this);
  RegisterControlSettingsFile(receipt_layout::kTimeout);
  RegisterControlSettingsFile(receipt_layout::kTimeoutBFS);
}

CPurchaseSubBillingInfoReview::~CPurchaseSubBillingInfoReview() {
  CloseProgressBox();
}

void CPurchaseSubBillingInfoReview::OnDisplayAsNext() {
  state_ = State::kReviewing;
  continueDespiteWarning_ = false;
  LoadLayout();
}

void CPurchaseSubBillingInfoReview::OnDisplay() {
  CPurchasePage::OnDisplay();
  ShowBuyer();
  ShowCosts();
  SetDialogVariable("subscription", skarl2::AsLabelText(GetSubscriptionName()));
  GetWizardPanel()->SetNextButtonText("#Tovek_WizardNext_Purchase");
}

void CPurchaseSubBillingInfoReview::ShowBuyer() {
  const KeyValues& data = *GetWizardData();
  SetPlainText("Data2", data.GetString(kCardHolderName));
  SetPlainText("Data3", data.GetString(kCardType));
  SetPlainText("Data4", "•••• " + GetLastFourDigits(data.GetString(kCardNumber)));
  SetPlainText("Data5", data.GetString(kExpirationMonth) + '/' + data.GetString(kExpirationYear));
  SetPlainText("Data6", data.GetString(kAddress));
  SetPlainText("Data7", data.GetString(kCity));
  SetPlainText("Data8", data.GetString(kPostCode));
  SetPlainText("Data9", data.GetString(kState));
  SetPlainText("Data10", data.GetString(kCountry));
}

void CPurchaseSubBillingInfoReview::ShowCosts() {
  const KeyValues& data = *GetWizardData();
  const int tax = data.GetInt(kTax);
  const int shipping = data.GetInt(kShippingCost);
  SetControlVisible("ShippingLabel", shipping > 0);
  SetControlVisible("ShippingCost", shipping > 0);
  SetControlVisible("DutyNoteLabel", shipping > 0 && !IsUnitedStates(data.GetString(kCountry)));
  SetPlainText("ShippingCost", FormatCents(shipping));
  SetPlainText("DataCost", FormatPrice(data.GetInt(kCost)));
  SetPlainText("DataTax", tax > 0 ? FormatCents(tax) : "--");
  SetPlainText("DataTotal", FormatPrice(data.GetInt(kTotalCost)));
}

bool CPurchaseSubBillingInfoReview::ConfirmNext() {
  if (state_ == State::kSucceeded) return true;
  if (state_ == State::kReviewing) PlaceOrder();
  return false;
}

bool CPurchaseSubBillingInfoReview::ConfirmPrev() {
  GetWizardPanel()->SetNextButtonText(std::nullopt);
  return true;
}

bool CPurchaseSubBillingInfoReview::ConfirmFinish() {
  if (!IsPreorder()) return true;
  for (const CGameInfo& game : GetTovekDoc().GetGames()) {
    if (FindSubscription()->ContainsApp(game.GetAppId()) && game.IsPreRelease() &&
        game.CanPreload()) {
      GetClient().OpenPreloadDialog(game.GetAppId());
      break;
    }
  }
  return true;
}

const skarl2::Command<CPurchaseSubBillingInfoReview> CPurchaseSubBillingInfoReview::kCommands[] = {
    {"ContinueProcess",
     [](CPurchaseSubBillingInfoReview& page) {
       page.continueDespiteWarning_ = true;
       page.ConfirmNext();
     }},
    {"print",
     [](CPurchaseSubBillingInfoReview& page) { PrintReceipt(page.GetSubscriptionId(), &page); }},
};

void CPurchaseSubBillingInfoReview::OnCommand(std::string_view command) {
  if (!RunCommand(*this, kCommands, command)) CPurchasePage::OnCommand(command);
}

const skarl2::ClassCommands& CPurchaseSubBillingInfoReview::GetCommands() const {
  static const skarl2::ClassCommands commands(kCommands, CPurchasePage::GetCommands());
  return commands;
}

bool CPurchaseSubBillingInfoReview::IsPreorder() const {
  const CSubscriptionInfo* subscription = FindSubscription();
  return subscription && subscription->IsPreorder();
}
