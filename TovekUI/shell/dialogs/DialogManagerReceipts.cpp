// What the dialog manager does with the receipts that the engine delivers.

#include "Interfaces/engine/Engine.h"
#include "TovekUI/accounts/purchase/PurchaseWizard.h"
#include "TovekUI/accounts/receipts/PrintHTML.h"
#include "TovekUI/accounts/receipts/PurchaseReceiptDialog.h"
#include "TovekUI/accounts/receipts/Receipts.h"
#include "TovekUI/shell/dialogs/DialogManager.h"
#include "TovekUI/shell/document/TovekDoc.h"
#include "TovekUI/shell/errors/EngineErrorReporter.h"
#include "TovekUI/shell/modules/GamesUIModule.h"

namespace {

std::optional<SubscriptionReceipt> FetchFinalReceipt(int subscriptionId) {
  SubscriptionReceipt receipt;
  EngineError error;
  const bool fetched = TovekGetSubscriptionReceipt(subscriptionId, &receipt, &error);
  ReportEngineError(error);
  if (!fetched || receipt.status == ReceiptStatus::kNotFinal) return std::nullopt;
  return receipt;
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

void CDialogManager::OnSubscriptionReceipt(int subscriptionId) {
  CTovekDoc& document = GetTovekDoc();
  if (!document.HasSubscription(subscriptionId)) return;
  const std::optional<SubscriptionReceipt> receipt = FetchFinalReceipt(subscriptionId);
  if (!receipt) return;
  if (receipt->paymentKind == PaymentKind::kNeedsNoReceipt) {
    return AcknowledgeReceipt(subscriptionId);
  }
  if (subscriptionId == CTovekDoc::GetDefaultSubscriptionId()) return;

  document.RefreshAfterLogin();
  GetGamesUIModule().RefreshGamesList();
  document.AddReceipt(subscriptionId, *receipt);

  CPurchaseWizard* wizard = CPurchaseWizard::GetCurrent();
  if (wizard && wizard->IsVisible() && wizard->OnReceipt(subscriptionId, *receipt)) {
    return AcknowledgeReceipt(subscriptionId);
  }
  if (!receiptDialog_) {
    receiptDialog_ = new CPurchaseReceiptDialog(nullptr, "PurchaseReceiptDialog");
  }
  if (receiptDialog_->IsVisible()) return;  // Unacknowledged, this receipt will come again.
  receiptDialog_->ShowReceipt(subscriptionId, GetReceiptLayout(subscriptionId, *receipt));
  receiptDialog_->ActivateMinimized();
}

std::string_view CDialogManager::GetReceiptLayout(int subscriptionId,
                                                  const SubscriptionReceipt& receipt) {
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

void CDialogManager::PrintReceipt(int subscriptionId, skarl2::Panel* parent) {
  const SubscriptionReceipt* receipt = GetTovekDoc().FindReceipt(subscriptionId);
  if (!receipt) return;
  skarl2::KeyValues values("receipt");
  FillReceiptValues(subscriptionId, values);
  (new CPrintHTML(parent))->ShowTemplate(GetPrintTemplate(*receipt), values);
}
