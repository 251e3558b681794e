#include "host/engine/accounts/Store.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <type_traits>

#include "Interfaces/engine/Fields.h"
#include "host/engine/Catalogue.h"
#include "host/engine/Database.h"
#include "host/engine/EngineFailure.h"
#include "host/engine/Notifier.h"
#include "host/engine/accounts/Secrets.h"
#include "host/engine/accounts/Session.h"

namespace engine {

namespace {

constexpr std::string_view kTestCards[] = {
    "4111111111111111", "4242424242424242", "5105105105105100", "5555555555554444",
    "378282246310005",  "6011111111111117", "30569309025904",   "3530111333300000"};
constexpr std::size_t kShownCardDigits = 4;
constexpr std::size_t kConfirmationCodeLength = 12;
constexpr std::size_t kApprovalCodeLength = 6;

// A receipt is stored as its bytes, which are fixed-width fields without padding.
static_assert(std::has_unique_object_representations_v<SubscriptionReceipt>);

void StampWithNow(SubscriptionReceipt& receipt) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(receipt.transactionDate, sizeof receipt.transactionDate, "%m/%d/%y", &local);
  std::strftime(receipt.transactionTime, sizeof receipt.transactionTime, "%H:%M:%S", &local);
}

SubscriptionReceipt MakeReceipt(ReceiptStatus status, const EngineBillingInfo& billing) {
  SubscriptionReceipt receipt{.status = status,
                              .paymentKind = PaymentKind::kCreditCard,
                              .cardType = billing.cardType,
                              .priceWithoutTax = static_cast<uint32_t>(billing.price),
                              .tax = static_cast<uint32_t>(billing.tax),
                              .shipping = static_cast<uint32_t>(billing.shippingCost)};
  const std::string_view card = ReadField(billing.cardNumber);
  WriteField(receipt.cardLastFourDigits,
             card.substr(card.size() - std::min(card.size(), kShownCardDigits)));
  WriteField(receipt.cardHolderName, ReadField(billing.cardHolderName));
  WriteField(receipt.billingAddress, ReadField(billing.address));
  WriteField(receipt.billingCity, ReadField(billing.city));
  WriteField(receipt.billingPostCode, ReadField(billing.postCode));
  WriteField(receipt.billingState, ReadField(billing.state));
  WriteField(receipt.billingCountry, ReadField(billing.country));
  WriteField(receipt.confirmationCode, RandomCode(kConfirmationCodeLength));
  if (status != ReceiptStatus::kDeclined) {
    WriteField(receipt.cardApprovalCode, RandomCode(kApprovalCodeLength));
  }
  StampWithNow(receipt);
  return receipt;
}

}  // namespace

bool Store::Holds(int subscriptionId) const {
  const std::optional<int> user = session_.UserId();
  if (!user) return false;
  // Asked for each app of a refresh, so read at once for all of them.
  const std::vector<int>& held = held_.Get(database_, *user, [&] {
    std::vector<int> ids =
        database_.GetInts("SELECT subscription FROM subscriptions WHERE account = ?", {*user});
    std::ranges::sort(ids);
    return ids;
  });
  return std::ranges::binary_search(held, subscriptionId);
}

bool Store::Owns(const App& app) const {
  return std::ranges::any_of(app.subscriptions, [this](int id) { return Holds(id); });
}

void Store::Subscribe(const Subscription& subscription, const EngineBillingInfo* billing) {
  if (subscription.billingType == BillingType::kFree) return Grant(subscription);
  Require(subscription.billingType == BillingType::kCreditCard && billing, EngineCode::kBadArgument,
          "The subscription cannot be had this way.");
  Require(!Holds(subscription.id), EngineCode::kBadArgument, "The account has it already.");
  Buy(subscription, *billing);
}

SubscriptionReceipt Store::GetReceipt(int subscriptionId) const {
  const auto rows =
      database_.Run("SELECT record FROM receipts WHERE account = ? AND subscription = ?",
                    {session_.User().id, subscriptionId});
  SubscriptionReceipt receipt;
  Require(!rows.empty() && rows.front().front().size() == sizeof receipt, EngineCode::kNotFound,
          "There is no receipt.");
  std::memcpy(&receipt, rows.front().front().data(), sizeof receipt);
  return receipt;
}

void Store::Acknowledge(int subscriptionId) {
  database_.Run("UPDATE receipts SET acknowledged = 1 WHERE account = ? AND subscription = ?",
                {session_.User().id, subscriptionId});
}

void Store::AnnounceReceipts() const {
  for (const int id :
       database_.GetInts("SELECT subscription FROM receipts WHERE account = ? AND NOT acknowledged",
                         {session_.User().id})) {
    notifier_.Send(EngineNotification::kSubscriptionReceipt, id);
  }
}

void Store::Buy(const Subscription& subscription, const EngineBillingInfo& billing) {
  ReceiptStatus status = ReceiptStatus::kDeclined;
  if (std::ranges::count(kTestCards, ReadField(billing.cardNumber)) != 0) {
    status = subscription.isPreorder ? ReceiptStatus::kPreordered : ReceiptStatus::kSettled;
  }
  const SubscriptionReceipt receipt = MakeReceipt(status, billing);
  database_.Transact([&] {
    if (status != ReceiptStatus::kDeclined) Grant(subscription);
    database_.Run("REPLACE INTO receipts VALUES (?, ?, CAST(? AS BLOB), 0)",
                  {session_.User().id, subscription.id,
                   std::string_view(reinterpret_cast<const char*>(&receipt), sizeof receipt)});
  });
  notifier_.Send(EngineNotification::kSubscriptionReceipt, subscription.id);
}

void Store::Grant(const Subscription& subscription) {
  database_.Run("REPLACE INTO subscriptions VALUES (?, ?)", {session_.User().id, subscription.id});
}

}  // namespace engine
