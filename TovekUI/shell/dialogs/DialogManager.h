#pragma once

#include <string>
#include <string_view>

#include "TovekUI/shared/PerAppDialogList.h"
#include "skarl2/controls/core/PanelHandle.h"

class CPreloadAppDialog;
class CPurchaseReceiptDialog;
class CRefreshLoginDialog;
class CStorefrontDialog;

namespace skarl2 {
class Frame;
class KeyValues;
}  // namespace skarl2

// Opens the dialogs of which the client shows one at a time, after checking that the request makes
// sense for the account and the game. An unknown id opens nothing.
class CDialogManager {
 public:
  void StartPurchase(int subscriptionId);
  void RequestInstall(int appId, std::string_view launchText = {});
  void OpenInstallWizard(int appId);
  void OpenPreloadDialog(int appId);
  CPreloadAppDialog* FindPreloadDialog(int appId, bool create);
  // On the page of that game, or on the packs page for 0.
  void OpenStorefront(int gameId);
  void RefreshStorefront();

  // Fetches a receipt that the engine has announced, and hands it to the purchase wizard or else to
  // the receipt dialog.
  void OnSubscriptionReceipt(int subscriptionId);

  // The one root dialog, and the one re-log-in dialog, which posts a copy of the command, if any,
  // to the target after the log-in.
  void ActivateRootDialog();
  void AskForPasswordAgain(skarl2::RuntimePanel target, const skarl2::KeyValues* command);

 private:
  // The two wizards share the acquisition session, so an open one comes forward in place of
  // another.
  bool ActivateOpenWizard();

  skarl2::HandleTo<CPurchaseReceiptDialog> receiptDialog_;
  skarl2::HandleTo<skarl2::Frame> rootDialog_;
  skarl2::HandleTo<CRefreshLoginDialog> refreshLoginDialog_;
  skarl2::HandleTo<skarl2::Frame> installWizard_;
  // Of the last install asked for, which may open its wizard only after an explanation.
  int installAppId_ = 0;
  std::string installLaunchText_;
  skarl2::HandleTo<CStorefrontDialog> storefront_;
  PerAppDialogList<CPreloadAppDialog> preloadDialogs_;
};

CDialogManager& GetDialogManager();
