#pragma once

#include <vector>

#include "Interfaces/engine/PurchaseRecords.h"
#include "host/engine/Database.h"

namespace engine {

class Notifier;
class Session;
struct App;
struct Subscription;

// What the logged-in user owns and buys. No payment is taken: the card networks' published test
// numbers succeed and every other card is declined.
class Store {
 public:
  Store(Database& database, const Session& session, const Notifier& notifier)
      : database_(database), session_(session), notifier_(notifier) {}

  bool Holds(int subscriptionId) const;
  bool Owns(const App& app) const;

  void Subscribe(const Subscription& subscription, const EngineBillingInfo* billing);

  SubscriptionReceipt GetReceipt(int subscriptionId) const;
  void Acknowledge(int subscriptionId);
  // Notifies the client of each receipt that it has not acknowledged.
  void AnnounceReceipts() const;

 private:
  void Buy(const Subscription& subscription, const EngineBillingInfo& billing);
  void Grant(const Subscription& subscription);

  Database& database_;
  const Session& session_;
  const Notifier& notifier_;
  mutable CachedRead<std::vector<int>> held_;  // The user's subscriptions, in order.
};

}  // namespace engine
