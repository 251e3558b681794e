#include <ranges>

#include "host/engine/exports/Export.h"

using namespace engine;

bool TovekGetSubscriptionStats(EngineSubscriptionStats* stats, EngineError* error) {
  return Immediate(error, [&](Service& service) {
    const auto& all = service.catalogue.Subscriptions();
    *stats = {.subscriptionCount = static_cast<uint32_t>(all.size()),
              .nameSize = GetBufferSize(std::views::values(all), [](const Subscription& entry) {
                return entry.name.size();
              })};
    for (const auto& [id, subscription] : all) {
      stats->maxAppCount = std::max<uint32_t>(stats->maxAppCount, subscription.apps.size());
    }
  });
}

bool TovekGetSubscriptionIds(int32_t* ids, uint32_t count, EngineError* error) {
  return Immediate(error, [&](Service& service) {
    WriteIds(std::views::values(service.catalogue.Subscriptions()), ids, count);
  });
}

bool TovekEnumerateSubscription(int32_t subscriptionId, EngineSubscription* subscription,
                                EngineError* error) {
  return Immediate(error, [&](Service& service) {
    const Subscription& entry = service.catalogue.GetSubscription(subscriptionId);
    Require(entry.apps.size() <= subscription->appIdCapacity, EngineCode::kBadArgument,
            "The buffer is too small.");
    WriteText(subscription->name, subscription->nameSize, entry.name);
    std::ranges::copy(entry.apps, subscription->appIds);
    subscription->id = entry.id;
    subscription->appCount = static_cast<int32_t>(entry.apps.size());
    subscription->billingType = entry.billingType;
    subscription->price = entry.price;
    subscription->discountCount = static_cast<int32_t>(entry.discounts.size());
    subscription->isPreorder = entry.isPreorder;
    subscription->requiresShipping = entry.requiresShipping;
    subscription->domesticShippingCost = entry.domesticShippingCost;
    subscription->internationalShippingCost = entry.internationalShippingCost;
  });
}

bool TovekEnumerateSubscriptionDiscount(int32_t subscriptionId, int32_t index,
                                        EngineSubscriptionDiscount* discount, EngineError* error) {
  return Immediate(error, [&](Service& service) {
    const Discount entry = At(service.catalogue.GetSubscription(subscriptionId).discounts, index);
    WriteField(discount->name, entry.name);
    discount->amount = entry.amount;
    discount->qualifierCount = static_cast<int32_t>(entry.qualifiers.size());
  });
}

bool TovekEnumerateSubscriptionDiscountQualifier(int32_t subscriptionId, int32_t discountIndex,
                                                 int32_t index, int32_t* qualifierId,
                                                 EngineError* error) {
  return Immediate(error, [&](Service& service) {
    const auto& discounts = service.catalogue.GetSubscription(subscriptionId).discounts;
    *qualifierId = At(At(discounts, discountIndex).qualifiers, index);
  });
}

bool TovekIsSubscribed(int32_t subscriptionId, bool* subscribed, bool* pending,
                       EngineError* error) {
  return Immediate(error, [&](Service& service) {
    *subscribed = service.store.Holds(service.catalogue.GetSubscription(subscriptionId).id);
    *pending = false;
  });
}

bool TovekGetSubscriptionReceipt(int32_t subscriptionId, SubscriptionReceipt* receipt,
                                 EngineError* error) {
  return Immediate(error,
                   [&](Service& service) { *receipt = service.store.GetReceipt(subscriptionId); });
}

EngineCallHandle TovekSubscribe(int32_t subscriptionId, const EngineBillingInfo* billing,
                                EngineError* error) {
  return OnlineCall(error, [&](Service& service) {
    service.store.Subscribe(service.catalogue.GetSubscription(subscriptionId), billing);
  });
}

EngineCallHandle TovekAckSubscriptionReceipt(int32_t subscriptionId, EngineError* error) {
  return ShortCall(error, [&](Service& service) { service.store.Acknowledge(subscriptionId); });
}
