#include "TovekUI/accounts/receipts/Receipts.h"

#include "Interfaces/engine/Fields.h"
#include "TovekUI/accounts/purchase/Cards.h"
#include "TovekUI/accounts/receipts/PrintHTML.h"
#include "TovekUI/document/TovekDoc.h"
#include "TovekUI/shared/EngineErrorReporter.h"
#include "TovekUI/shared/EngineQueries.h"
#include "TovekUI/shared/Formats.h"
#include "TovekUI/shared/PendingEngineCall.h"
#include "skarl2/controls/labels/LabelText.h"
#include "skarl2/controls/layout/EditablePanel.h"

using engine::ReadField;
using skarl2::KeyValues;

namespace {

void FillCardValues(const SubscriptionReceipt& receipt, KeyValues& values) {
  if (const std::string_view name = GetCardTypeName(receipt.cardType); !name.empty()) {
    values.SetString("CardType", name);
  }
  values.SetString("CardLastFourDigits", ReadField(receipt.cardLastFourDigits));
  values.SetString("CardHolderName", ReadField(receipt.cardHolderName));
  values.SetString("BillingAddress", ReadField(receipt.billingAddress));
  values.SetString("BillingCity", ReadField(receipt.billingCity));
  values.SetString("BillingZip", ReadField(receipt.billingPostCode));
  values.SetString("BillingState", ReadField(receipt.billingState));
  values.SetString("BillingCountry", ReadField(receipt.billingCountry));
  values.SetString("CardApprovalCode", ReadField(receipt.cardApprovalCode));
  values.SetString("TransDate", ReadField(receipt.transactionDate));
  values.SetString("TransTime", ReadField(receipt.transactionTime));
}

// Each amount with its currency, as every price that the client shows.
void FillMoneyValues(const SubscriptionReceipt& receipt, KeyValues& values) {
  const std::int64_t price = receipt.priceWithoutTax;
  values.SetString("PriceWithoutTax", FormatPrice(price));
  values.SetString("TaxAmount", FormatPrice(receipt.tax));
  values.SetString("ShippingAmount", receipt.shipping == 0 ? "N/A" : FormatPrice(receipt.shipping));
  values.SetString("PriceTotal", FormatPrice(price + receipt.tax + receipt.shipping));
}

std::string_view GetSettledLayout(int subscriptionId, const SubscriptionReceipt& receipt) {
  using namespace receipt_layout;
  if (receipt.paymentKind != PaymentKind::kCreditCard) return {};
  if (receipt.purchaseKind == PurchaseKind::kSettlesPreorder) return kSuccessFromPreorder;
  const CSubscriptionInfo* subscription = GetTovekDoc().FindSubscription(subscriptionId);
  return subscription && subscription->RequiresShipping() ? kSuccessWithShipping : kSuccess;
}

std::string_view GetPrintTemplate(const SubscriptionReceipt& receipt) {
  if (receipt.paymentKind != PaymentKind::kCreditCard) return "tovek/cached/Account.html";
  return receipt.status == ReceiptStatus::kPreordered
             ? "tovek/cached/CreditCardPreorderReceipt.html"
             : "tovek/cached/CreditCardReceipt.html";
}

}  // namespace

void RegisterReceiptLayouts(skarl2::EditablePanel& page) {
  using namespace receipt_layout;
  for (const std::string_view layout :
       {kSuccess, kSuccessWithShipping, kSuccessFromPreorder, kPreorder, kDeclined,
        kDeniedFromPreorder, kPreorderCancelled, kUseLimit, kAlert, kServerFailure}) {
    page.RegisterControlSettingsFile(layout);
  }
}

void FillReceiptValues(int subscriptionId, KeyValues& values) {
  const CTovekDoc& document = GetTovekDoc();
  const SubscriptionReceipt* receipt = document.FindReceipt(subscriptionId);
  if (!receipt) return;

  if (const CSubscriptionInfo* subscription = document.FindSubscription(subscriptionId)) {
    values.SetString("subscription", subscription->GetName());
  }
  values.SetString("ConfirmationCode", ReadField(receipt->confirmationCode));
  values.SetString("accountname", document.GetCurrentUserName());
  values.SetString("email", GetCurrentEmailAddress());
  if (receipt->paymentKind != PaymentKind::kCreditCard) return;
  FillCardValues(*receipt, values);
  FillMoneyValues(*receipt, values);
}

void LoadReceiptPage(skarl2::EditablePanel& page, int subscriptionId, std::string_view layout) {
  KeyValues values("receipt");
  FillReceiptValues(subscriptionId, values);
  for (const KeyValues& value : values.SubKeys())
    page.GetDialogVariables().SetString(value.GetName(), skarl2::AsLabelText(value.GetString()));
  page.LoadControlSettings(layout);
}

void AcknowledgeReceipt(int subscriptionId) {
  ReportEngineError(PendingEngineCall::Run(EngineBlockingMode::kShared, TovekAckSubscriptionReceipt,
                                           subscriptionId));
}

std::string_view GetReceiptLayout(int subscriptionId, const SubscriptionReceipt& receipt) {
  using namespace receipt_layout;
  const bool settlesPreorder = receipt.purchaseKind == PurchaseKind::kSettlesPreorder;
  switch (receipt.status) {
    case ReceiptStatus::kSettled:
      return GetSettledLayout(subscriptionId, receipt);
    case ReceiptStatus::kPreordered:
      return kPreorder;
    case ReceiptStatus::kDeclined:
      return settlesPreorder ? kDeniedFromPreorder : kDeclined;
    case ReceiptStatus::kCancelledByUser:
    case ReceiptStatus::kCancelledByService:
      return settlesPreorder ? kPreorderCancelled : kServerFailure;
    case ReceiptStatus::kUseLimitReached:
      return kUseLimit;
    case ReceiptStatus::kAlert:
      return kAlert;
    default:
      return kServerFailure;
  }
}

void PrintReceipt(int subscriptionId, skarl2::Panel* parent) {
  const SubscriptionReceipt* receipt = GetTovekDoc().FindReceipt(subscriptionId);
  if (!receipt) return;
  skarl2::KeyValues values("receipt");
  FillReceiptValues(subscriptionId, values);
  (new CPrintHTML(parent))->ShowTemplate(GetPrintTemplate(*receipt), values);
}
