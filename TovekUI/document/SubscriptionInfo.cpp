/*
 * Copies one subscription's terms, apps and discounts out of the engine and answers questions
 * about them. Fill drives the reading in a fixed order, after which the queries use the copy.
 * Whether a discount applies is the exception: it depends on the account's other subscriptions, so
 * it is looked up in the document at each call.
 */
#include "TovekUI/document/SubscriptionInfo.h"

#include <algorithm>
#include <cstring>

#include "Interfaces/engine/Engine.h"
#include "TovekUI/document/Elements.h"
#include "TovekUI/document/TovekDoc.h"
#include "TovekUI/shared/EngineErrorReporter.h"
#include "TovekUI/shared/EngineQueries.h"

bool CSubscriptionInfo::Fill(int id, const EngineSubscriptionStats& stats) {
  *this = {};
  id_ = id;
  EngineError error;
  // The order matters: ReadDiscounts loops up to the count that ReadTerms stores. The first
  // failure stops the chain, with its cause in the shared `error`.
  if (ReadTerms(stats, error) && ReadDiscounts(error) &&
      TovekIsSubscribed(id_, &subscribed_, &pending_, &error)) {
    return true;
  }
  ReportEngineError(error);
  return false;
}

bool CSubscriptionInfo::ReadTerms(const EngineSubscriptionStats& stats, EngineError& error) {
  constexpr int32_t kNoApp = -1;
  EngineTextBuffer name(stats.nameSize);
  std::vector<int32_t> appIds(stats.maxAppCount, kNoApp);
  EngineSubscription terms{.name = name.GetData(),
                           .nameSize = name.GetSize(),
                           .appIds = appIds.data(),
                           .appIdCapacity = stats.maxAppCount,
                           .id = id_};
  if (!TovekEnumerateSubscription(id_, &terms, &error)) return false;

  name_ = name.GetText();
  // The engine's count is held within the buffer's size, which also cuts off unused slots. Sorting
  // afterwards is what ContainsApp's binary search relies on.
  appIds.resize(std::clamp<int64_t>(terms.appCount, 0, stats.maxAppCount));
  std::ranges::sort(appIds);
  // Room for its own apps, not for as many as the largest subscription has.
  appIds_.assign(appIds.begin(), appIds.end());
  terms_ = terms;
  // Both pointers lead into local buffers that end with this call, so the kept copy must not hold
  // them.
  terms_.name = nullptr;
  terms_.appIds = nullptr;
  return true;
}

bool CSubscriptionInfo::ReadDiscounts(EngineError& error) {
  for (int i = 0; i < terms_.discountCount; ++i) {
    EngineSubscriptionDiscount record;
    if (!TovekEnumerateSubscriptionDiscount(id_, i, &record, &error)) return false;
    // `strnlen` bounds the name to its array, in case it fills it without a terminator.
    discounts_.push_back(
        {.name = {record.name, strnlen(record.name, sizeof record.name)}, .amount = record.amount});

    for (int j = 0; j < record.qualifierCount; ++j) {
      int32_t qualifier = 0;
      if (!TovekEnumerateSubscriptionDiscountQualifier(id_, i, j, &qualifier, &error)) return false;
      discounts_.back().qualifiers.push_back(qualifier);
    }
  }
  return true;
}

bool CSubscriptionInfo::ContainsApp(int appId) const {
  return std::ranges::binary_search(appIds_, appId);
}

int CSubscriptionInfo::GetDiscountedPrice() const {
  // Summed in 64 bits so that large amounts cannot overflow before the clamp. A price of 4999 with
  // applicable cuts of 500 and 1000 gives 3499; 500 with a cut of 800 gives 0.
  int64_t price = GetPrice();
  for (int i = 0; i < GetDiscountCount(); ++i) {
    if (IsDiscountApplicable(i)) price -= GetDiscountAmount(i);
  }
  return static_cast<int>(std::clamp<int64_t>(price, 0, INT32_MAX));
}

int CSubscriptionInfo::GetDiscountAmount(int index) const {
  const SubscriptionDiscount* discount = FindElement(discounts_, index);
  return discount ? discount->amount : 0;
}

std::string CSubscriptionInfo::GetDiscountName(int index) const {
  const SubscriptionDiscount* discount = FindElement(discounts_, index);
  return discount ? discount->name : "";
}

bool CSubscriptionInfo::IsDiscountApplicable(int index) const {
  const SubscriptionDiscount* discount = FindElement(discounts_, index);
  return discount && std::ranges::any_of(discount->qualifiers,
                                         [](int id) { return GetTovekDoc().IsSubscribedTo(id); });
}
