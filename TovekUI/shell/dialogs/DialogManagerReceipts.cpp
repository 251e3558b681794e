// What the dialog manager does with the receipts that the engine delivers.

#include "Interfaces/engine/Engine.h"
#include "TovekUI/accounts/purchase/PurchaseWizard.h"
#include "TovekUI/accounts/receipts/PurchaseReceiptDialog.h"
#include "TovekUI/accounts/receipts/Receipts.h"
#include "TovekUI/document/TovekDoc.h"
#include "TovekUI/shared/EngineErrorReporter.h"
#include "TovekUI/shell/dialogs/DialogManager.h"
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
