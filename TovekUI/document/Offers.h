#pragma once

// Sums up a game for its dialogs.
enum class AppStatusCode {
  kNone = 0,  // Not a game.
  kForSale = 1,
  kNotForSale = 2,
  kPreordered = 3,
  kPreloadingForSale = 4,
  kPreloadingNotForSale = 5,
  kPreorderedPreloading = 6,
  kPreloadedNotForSale = 7,
  kPreloadedForSale = 8,
  kPreloadedReleased = 9,
  kPreorderedPreloaded = 10,
  kOwnedReleased = 11,
};

// What the document says of the sale of a game or a subscription. An unknown id gives false or
// `kNone`.
bool CanBuyApp(int appId);
bool IsCardPurchasable(int subscriptionId);
bool AreAllAppsOwned(int subscriptionId);
AppStatusCode GetAppStatusCode(int appId);
