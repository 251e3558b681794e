#pragma once

#include <string>
#include <vector>

#include "Interfaces/engine/EngineError.h"
#include "Interfaces/engine/PurchaseRecords.h"

// A price cut for accounts that hold one of the qualifying subscriptions.
struct SubscriptionDiscount {
  std::string name;
  int amount = 0;
  std::vector<int> qualifiers;
};

// A set of apps that an account buys or is given. Money is in whole cents.
class CSubscriptionInfo {
 public:
  // A failure is reported and keeps what was filled so far.
  bool Fill(int id, const EngineSubscriptionStats& stats);

  int GetId() const { return id_; }
  const std::string& GetName() const { return name_; }
  bool IsSubscribed() const { return subscribed_; }
  bool IsPending() const { return pending_; }
  bool ContainsApp(int appId) const;

  BillingType GetBillingType() const { return terms_.billingType; }
  bool IsPreorder() const { return terms_.isPreorder != 0; }
  int GetPrice() const { return terms_.price; }
  int GetDiscountedPrice() const;  // Never below 0.

  bool RequiresShipping() const { return terms_.requiresShipping != 0; }
  int GetDomesticShippingCost() const { return terms_.domesticShippingCost; }
  int GetInternationalShippingCost() const { return terms_.internationalShippingCost; }

  int GetDiscountCount() const { return static_cast<int>(discounts_.size()); }
  int GetDiscountAmount(int index) const;
  std::string GetDiscountName(int index) const;
  bool IsDiscountApplicable(int index) const;

 private:
  bool ReadTerms(const EngineSubscriptionStats& stats, EngineError& error);
  bool ReadDiscounts(EngineError& error);

  int id_ = 0;
  std::string name_;
  std::vector<int32_t> appIds_;  // In order.
  EngineSubscription terms_;     // Without its buffers.
  std::vector<SubscriptionDiscount> discounts_;
  bool subscribed_ = false;
  bool pending_ = false;
};
