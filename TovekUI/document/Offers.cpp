/*
 * Answers sale and ownership questions from the document's games and subscriptions, without
 * calling the engine itself. CanBuyApp rests on IsCardPurchasable, and GetAppStatusCode folds
 * ownership, release, local cache and sale into one code.
 */
#include "TovekUI/document/Offers.h"

#include <algorithm>

#include "TovekUI/document/TovekDoc.h"

bool CanBuyApp(int appId) {
  const CGameInfo* game = GetTovekDoc().FindGame(appId);
  if (!game || !(game->IsPurchasable() || game->IsComingSoon())) return false;
  return std::ranges::any_of(GetTovekDoc().GetSubscriptions(), [appId](const auto& subscription) {
    return subscription.ContainsApp(appId) && IsCardPurchasable(subscription.GetId());
  });
}

bool IsCardPurchasable(int subscriptionId) {
  const CSubscriptionInfo* subscription = GetTovekDoc().FindSubscription(subscriptionId);
  return subscription && subscription->GetBillingType() == BillingType::kCreditCard;
}

bool AreAllAppsOwned(int subscriptionId) {
  const CSubscriptionInfo* subscription = GetTovekDoc().FindSubscription(subscriptionId);
  // Apps that are not games do not count, so a known subscription containing none of the listed
  // games gives true.
  return subscription && std::ranges::all_of(GetTovekDoc().GetGames(), [=](const CGameInfo& game) {
           return game.IsSubscribed() || !subscription->ContainsApp(game.GetAppId());
         });
}

AppStatusCode GetAppStatusCode(int appId) {
  using enum AppStatusCode;
  const CGameInfo* game = GetTovekDoc().FindGame(appId);
  if (!game) return kNone;

  const bool complete = game->IsFullyDownloaded();
  if (game->IsSubscribed()) {
    if (!game->IsPreRelease()) return kOwnedReleased;
    if (!game->HasLocalCache()) return kPreordered;
    return complete ? kPreorderedPreloaded : kPreorderedPreloading;
  }
  // From here on the account does not own the game. With a local cache that is not complete, a
  // purchasable game gives kPreloadingForSale; release only matters once the download is complete.
  const bool forSale = game->IsPurchasable();
  if (!game->HasLocalCache()) return forSale ? kForSale : kNotForSale;
  if (!complete) return forSale ? kPreloadingForSale : kPreloadingNotForSale;
  if (!game->IsPreRelease()) return kPreloadedReleased;
  return forSale ? kPreloadedForSale : kPreloadedNotForSale;
}
