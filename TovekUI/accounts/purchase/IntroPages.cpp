#include "TovekUI/accounts/purchase/IntroPages.h"

#include "Interfaces/Text.h"
#include "TovekUI/accounts/purchase/Billing.h"
#include "TovekUI/accounts/purchase/PurchaseKeys.h"
#include "TovekUI/document/TovekDoc.h"
#include "TovekUI/shared/Client.h"
#include "TovekUI/shared/Formats.h"
#include "skarl2/controls/labels/Label.h"
#include "skarl2/controls/labels/LabelText.h"
#include "skarl2/controls/text/RichText.h"

using skarl2::Localize;
using namespace purchase_key;

CPurchaseSubIntro::CPurchaseSubIntro(CPurchaseWizard& wizard)
    : CPurchasePage(wizard, "PurchaseSubIntro", "PurchaseSubUserInfo"),
      appsList_(new skarl2::RichText(this, "AppsList")) {
  LoadLayout();
}

void CPurchaseSubIntro::Refresh() {
  GetClient().WaitForAccountRefresh();
  const CSubscriptionInfo* subscription = FindSubscription();
  EnableOnly({.next = subscription != nullptr, .cancel = true});
  if (!subscription) return;

  SetLabelToken("PurchaseInfoLabel", subscription->IsPreorder() ? "#Tovek_PurchaseInfo_Preorder"
                                                                : "#Tovek_PurchaseInfo");
  ShowPrices(*subscription);
  const bool unreleased = ListContents(*subscription);
  const bool ships = subscription->RequiresShipping();
  SetControlVisible("UnreleasedLabel", unreleased);
  SetLabelToken("PlusTaxLabel", ships ? "#Tovek_PlusTaxAndShipping" : "#Tovek_PlusTax");
  SetLabelToken("LegalLabel", std::string("#Tovek_Legal_PackageDetails") +
                                  (unreleased ? "_Unreleased" : "") + (ships ? "_Shipping" : ""));
  SetDialogVariable("subscription", skarl2::AsLabelText(subscription->GetName()));
  InvalidateLayout();
}

void CPurchaseSubIntro::ShowPrices(const CSubscriptionInfo& subscription) {
  constexpr int kDiscountRows = 3;
  const std::string price = FormatPrice(subscription.GetPrice());
  SetPlainText("GamePriceLabel", price);
  SetDialogVariable("cost", price);

  int shown = 0;
  for (int i = 0; i < subscription.GetDiscountCount(); ++i) {
    if (!subscription.IsDiscountApplicable(i)) continue;
    ShowDiscount(++shown, subscription.GetDiscountName(i),
                 FormatPrice(subscription.GetDiscountAmount(i)));
  }
  while (shown < kDiscountRows)
    ShowDiscount(++shown, "", "");

  SetDialogVariable("finalprice", FormatPrice(subscription.GetDiscountedPrice()));
  GetWizardData()->SetInt(kCost, subscription.GetDiscountedPrice());
}

void CPurchaseSubIntro::ShowDiscount(int number, std::string_view name, std::string_view amount) {
  SetDialogVariable(text::Format("DiscountName%d", number), skarl2::AsLabelText(name));
  SetDialogVariable(text::Format("DiscountInCents%d", number), amount);
  SetControlVisible(text::Format("DiscountAmountLabel%d", number), !amount.empty());
}

bool CPurchaseSubIntro::ListContents(const CSubscriptionInfo& subscription) {
  std::u16string lines;
  if (subscription.RequiresShipping()) lines = Localize("#Tovek_ShippingGoods") + u'\n';
  bool unreleased = false;
  for (const CGameInfo& game : GetTovekDoc().GetGames()) {
    if (!subscription.ContainsApp(game.GetAppId())) continue;
    lines += text::ToWide(game.GetName());
    if (game.IsPreRelease()) {
      lines += Localize("#Tovek_GamePurchaseableWhenReleased");
      if (!unreleased) SetDialogVariable("game", skarl2::AsLabelText(game.GetName()));
      unreleased = true;
    }
    lines += u'\n';
  }
  appsList_->SetText(lines);
  return unreleased;
}

// At once, so that the dialog variables that follow are filled into the new text.
void CPurchaseSubIntro::SetLabelToken(std::string_view labelName, std::string_view token) {
  if (auto* label = FindChild<skarl2::Label>(labelName)) label->SetText(token);
}

bool CPurchaseSubIntro::ConfirmNext() {
  return GetControlInt("AgreeCheck", /*fallback=*/1) != 0 ||
         Refuse("#Tovek_ComplianceRequired_Info", "#Tovek_ComplianceRequired_Title");
}

CPurchaseSubUserInfo::CPurchaseSubUserInfo(CPurchaseWizard& wizard)
    : CPurchasePage(wizard, "PurchaseSubUserInfo", "PurchaseSubCreditCardInfo") {
  LoadLayout();
}

bool CPurchaseSubUserInfo::ConfirmNext() {
  const std::string firstName = GetControlString("FirstNameEntry");
  const std::string lastName = GetControlString("LastNameEntry");
  if (firstName.empty() || lastName.empty()) return Refuse("#Tovek_PurchaseUserInfoInvalid");
  const std::string name = firstName + ' ' + lastName;
  if (!ConfirmFits(name, billing_room::kName, "#Tovek_Purchase_Name")) return false;
  GetWizardData()->SetString(kCardHolderName, name);
  return true;
}
