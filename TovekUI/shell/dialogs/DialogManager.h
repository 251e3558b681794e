#pragma once

#include <string_view>

#include "TovekUI/shared/PerAppDialogList.h"
#include "skarl2/controls/core/PanelHandle.h"

class CPreloadAppDialog;
class CPurchaseReceiptDialog;
class CStorefrontDialog;
struct SubscriptionReceipt;

namespace skarl2 {
class Frame;
}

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

// Opens the dialogs of which the client shows one at a time, after checking that the request makes
// sense for the account and the game. An unknown id gives false, 0 or nothing.
class CDialogManager {
 public:
  void StartPurchase(int subscriptionId);
  void RequestInstall(int appId);
  void OpenInstallWizard(int appId);
  void OpenPreloadDialog(int appId);
  CPreloadAppDialog* FindPreloadDialog(int appId, bool create);
  // On the page of that game, or on the packs page for 0.
  void OpenStorefront(int gameId);
  void RefreshStorefront();

  // Fetches a receipt that the engine has announced, and hands it to the purchase wizard or else to
  // the receipt dialog.
  void OnSubscriptionReceipt(int subscriptionId);
  // Empty for a receipt that has no page.
  static std::string_view GetReceiptLayout(int subscriptionId, const SubscriptionReceipt& receipt);
  static void PrintReceipt(int subscriptionId, skarl2::Panel* parent);

  static bool CanBuyApp(int appId);
  static bool IsCardPurchasable(int subscriptionId);
  static bool AreAllAppsOwned(int subscriptionId);
  static int GetShippingCost(int subscriptionId, std::string_view country);  // In cents.
  static AppStatusCode GetAppStatusCode(int appId);

 private:
  // The two wizards share the acquisition session, so an open one comes forward in place of
  // another.
  bool ActivateOpenWizard();

  skarl2::HandleTo<CPurchaseReceiptDialog> receiptDialog_;
  skarl2::HandleTo<skarl2::Frame> installWizard_;
  skarl2::HandleTo<CStorefrontDialog> storefront_;
  PerAppDialogList<CPreloadAppDialog> preloadDialogs_;
};

CDialogManager& GetDialogManager();
