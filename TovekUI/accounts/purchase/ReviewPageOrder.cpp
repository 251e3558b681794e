// The review page's order, from placing it to its outcome.

#include <algorithm>

#include "Interfaces/Text.h"
#include "TovekUI/accounts/purchase/Billing.h"
#include "TovekUI/accounts/purchase/Cards.h"
#include "TovekUI/accounts/purchase/DuplicateCCDialog.h"
#include "TovekUI/accounts/purchase/PurchaseKeys.h"
#include "TovekUI/accounts/purchase/ReviewPage.h"
#include "TovekUI/accounts/receipts/Receipts.h"
#include "TovekUI/document/GameNames.h"
#include "TovekUI/document/TovekDoc.h"
#include "TovekUI/shared/Boxes.h"
#include "TovekUI/shared/Client.h"
#include "TovekUI/shared/ClientConfig.h"
#include "TovekUI/shared/EngineErrorReporter.h"
#include "TovekUI/shared/Messages.h"
#include "skarl2/controls/labels/LabelText.h"
#include "skarl2/controls/windows/MessageBox.h"
#include "skarl2/controls/windows/ProgressBox.h"
#include "skarl2/controls/wizards/WizardPanel.h"

using skarl2::Localize;
using namespace purchase_key;

namespace {

constexpr char kFailedTitle[] = "#Tovek_PurchaseFailedTitle";
constexpr double kWaitSeconds = 180;
constexpr double kAccountRefreshSeconds = 10;
constexpr float kPendingCheckDelaySeconds = 300;

double Now() {
  return skarl2::GetSystem()->GetFrameTime();
}

// A deployment can name a card with which the pages are tried out and nothing is ordered.
bool IsTestCard(std::string_view number) {
  const std::string testNumber = GetClientConfig("TestCardNumber");
  return !testNumber.empty() && text::EqualsNoCase(number, testNumber);
}

// The engine's answer, or the document's when the engine has none.
bool IsSubscribed(int subscriptionId) {
  bool subscribed = false;
  bool pending = false;
  EngineError error;
  return TovekIsSubscribed(subscriptionId, &subscribed, &pending, &error)
             ? subscribed
             : GetTovekDoc().IsSubscribedTo(subscriptionId);
}

}  // namespace

void CPurchaseSubBillingInfoReview::PlaceOrder() {
  nextAccountRefresh_.reset();
  if (IsSubscribed(GetSubscriptionId())) {
    // An order that timed out has gone through while the user was on another page.
    GetTovekDoc().RefreshAfterLogin();
    GetClient().RefreshGamesList();
    LoadControlSettings(receipt_layout::kTimeoutBFS);
    return EnterSuccessState();
  }

  const std::optional<EngineBillingInfo> billing = MakeBillingInfo(*GetWizardData());
  if (!billing) return OnOrderNotPlaced();
  if (!continueDespiteWarning_ && CheckDuplicateCard(*billing)) {
    return (new CDuplicateCCDialog(this))->DoModal();
  }
  if (IsTestCard(billing->cardNumber)) {
    ScheduleAccountRefresh();
  } else if (!ReportEngineError(purchase_.Start(TovekSubscribe, GetSubscriptionId(), &*billing))) {
    return OnOrderNotPlaced();
  }
  BeginWaiting();
}

void CPurchaseSubBillingInfoReview::OnOrderNotPlaced() {
  const std::u16string text = LocalizeWithName("#Tovek_SubscribeFailedInfo", GetSubscriptionName());
  EnterFailedState();
  (new skarl2::MessageBox(Localize(kFailedTitle), text))->DoModal();
}

void CPurchaseSubBillingInfoReview::BeginWaiting() {
  progressBox_ =
      new skarl2::ProgressBox(Localize("#Tovek_PurchasingProgress_Title"), /*text=*/u"",
                              Localize(IsPreorder() ? "#Tovek_Working_PreorderingProduct"
                                                    : "#Tovek_Working_PurchasingProduct"));
  progressBox_->ShowOver();
  EnableOnly({});
  state_ = State::kWaiting;
  deadline_ = Now() + kWaitSeconds;
}

void CPurchaseSubBillingInfoReview::OnTick() {
  if (purchase_.IsPending()) PollPurchase();
  if (state_ == State::kWaiting) WatchDeadline();
  if (nextAccountRefresh_ && Now() >= *nextAccountRefresh_ && state_ != State::kSucceeded) {
    GetClient().StartAccountRefresh();
    ScheduleAccountRefresh();
  }
}

void CPurchaseSubBillingInfoReview::PollPurchase() {
  const EngineError error = purchase_.Poll();
  if (error.Succeeded()) ScheduleAccountRefresh();
  if (!error.Failed()) return;
  ReportEngineError(error);
  if (state_ == State::kSucceeded) return;  // The receipt knows better.
  EnterFailedState();
  ShowBox(kFailedTitle, "#Tovek_PurchaseFailedMessage");
}

void CPurchaseSubBillingInfoReview::WatchDeadline() {
  const double secondsLeft = std::max(0.0, deadline_ - Now());
  if (progressBox_) progressBox_->SetProgress(static_cast<float>(1 - secondsLeft / kWaitSeconds));
  if (secondsLeft == 0) OnTimeOut();
}

// The refresh is what makes the service send a receipt that is ready.
void CPurchaseSubBillingInfoReview::ScheduleAccountRefresh() {
  nextAccountRefresh_ = Now() + kAccountRefreshSeconds;
}

void CPurchaseSubBillingInfoReview::OnTimeOut() {
  nextAccountRefresh_.reset();
  GetTovekDoc().RefreshAfterLogin();
  GetClient().RefreshGamesList();
  if (FindSubscription())
    SetDialogVariable("subscription", skarl2::AsLabelText(GetSubscriptionName()));
  if (GetTovekDoc().IsSubscribedTo(GetSubscriptionId())) return OnTimeOutWhileSubscribed();

  const skarl2::KeyValues& data = *GetWizardData();
  SetDialogVariable("CardType", data.GetString(kCardType));
  SetDialogVariable("CardLastFourDigits", GetLastFourDigits(data.GetString(kCardNumber)));
  SetDialogVariable("CardHolderName", skarl2::AsLabelText(data.GetString(kCardHolderName)));
  SetDialogVariable("BillingZip", skarl2::AsLabelText(data.GetString(kPostCode)));
  LoadControlSettings(receipt_layout::kAlert);
  EnterFailedState();
}

void CPurchaseSubBillingInfoReview::OnTimeOutWhileSubscribed() {
  if (GetTovekDoc().IsBFSMode()) {
    LoadControlSettings(receipt_layout::kTimeoutBFS);
    EnterSuccessState();
  } else {
    LoadControlSettings(receipt_layout::kTimeout);
    EnterFailedState();
    EnableOnly({.cancel = true});
  }
  // Without a sender, since this page will be long gone.
  skarl2::GetSkarl()->PostMessage(
      GetClient().GetGamesPanel(),
      skarl2::MakeKeyValues(tovek_msg::kRefreshAccountInfoIfPending, tovek_key::kRepeat, 1),
      skarl2::kNoPanel, kPendingCheckDelaySeconds);
}

bool CPurchaseSubBillingInfoReview::OnReceipt(int subscriptionId,
                                              const SubscriptionReceipt& receipt) {
  if (subscriptionId != GetSubscriptionId()) return false;
  nextAccountRefresh_.reset();
  if (IsSubscribed(subscriptionId)) {
    EnterSuccessState();
  } else {
    EnterFailedState();
  }
  LoadReceiptPage(*this, subscriptionId, GetReceiptLayout(subscriptionId, receipt));
  if (receipt.status == ReceiptStatus::kAccountOutOfDate) GetClient().StartAccountRefresh();
  return true;
}

void CPurchaseSubBillingInfoReview::EnterFailedState() {
  state_ = State::kFailed;
  CloseProgressBox();
  EnableOnly({.back = true, .cancel = true});
  GetTovekDoc().RefreshAfterLogin();
}

void CPurchaseSubBillingInfoReview::EnterSuccessState() {
  state_ = State::kSucceeded;
  CloseProgressBox();
  GetTovekDoc().SetUserCardHash("");
  GetWizardPanel()->SetNextButtonText(std::nullopt);
  EnableOnly({.next = !IsPreorder(), .finish = IsPreorder()});
  // The receipt has a Print button, but Enter should lead on.
  if (GetWizardPanel()->GetCurrentSubPanel() == this) GetWizardPanel()->FocusDefaultButton();
  InvalidateLayout();
  GetClient().RefreshStorefront();
  GetTovekDoc().SaveLanguageState();
}

void CPurchaseSubBillingInfoReview::CloseProgressBox() {
  if (progressBox_) progressBox_->Close();
  progressBox_ = nullptr;
}
