#pragma once

#include <optional>

#include "Interfaces/engine/PurchaseRecords.h"
#include "TovekUI/accounts/purchase/PurchasePage.h"
#include "TovekUI/shared/PendingEngineCall.h"
#include "skarl2/controls/core/Commands.h"

namespace skarl2 {
class ProgressBox;
}

// Sums the order up, places it on Next, and then turns into the receipt. The wait ends when the
// call fails, when the receipt arrives, or at a deadline.
class CPurchaseSubBillingInfoReview : public CPurchasePage {
 public:
  explicit CPurchaseSubBillingInfoReview(CPurchaseWizard& wizard);
  ~CPurchaseSubBillingInfoReview() override;

  // False for the receipt of another subscription.
  bool OnReceipt(int subscriptionId, const SubscriptionReceipt& receipt);

  // CPurchasePage:
  void OnDisplayAsNext() override;
  void OnDisplay() override;
  bool ConfirmNext() override;
  bool ConfirmPrev() override;
  bool ConfirmFinish() override;
  void OnCommand(std::string_view command) override;
  const skarl2::ClassCommands& GetCommands() const override;
  static const skarl2::Command<CPurchaseSubBillingInfoReview> kCommands[];

 private:
  enum class State { kReviewing, kWaiting, kFailed, kSucceeded };

  // CPurchasePage:
  void OnTick() override;

  void ShowBuyer();
  void ShowCosts();

  void PlaceOrder();
  void BeginWaiting();
  void PollPurchase();
  void WatchDeadline();
  void ScheduleAccountRefresh();
  void OnTimeOut();
  void OnTimeOutWhileSubscribed();
  void OnOrderNotPlaced();

  void EnterFailedState();
  void EnterSuccessState();
  void CloseProgressBox();
  bool IsPreorder() const;

  State state_ = State::kReviewing;
  bool continueDespiteWarning_ = false;
  PendingEngineCall purchase_;                         // May outlast the deadline.
  skarl2::HandleTo<skarl2::ProgressBox> progressBox_;  // The user may close it.
  double deadline_ = 0;                                // Counts while waiting.
  std::optional<double> nextAccountRefresh_;
};
