#include "TovekUI/shell/dialogs/DialogManager.h"

#include <algorithm>

#include "TovekUI/accounts/purchase/Billing.h"
#include "TovekUI/accounts/purchase/PurchaseWizard.h"
#include "TovekUI/document/TovekDoc.h"
#include "TovekUI/games/caches/PreloadAppDialog.h"
#include "TovekUI/games/install/InstallAppWizard.h"
#include "TovekUI/games/properties/InstallExplanationDialog.h"
#include "TovekUI/shared/AcquisitionSession.h"
#include "TovekUI/shared/Boxes.h"
#include "TovekUI/shared/EngineErrorReporter.h"
#include "TovekUI/shell/login/RefreshLoginDialog.h"
#include "TovekUI/shell/root/TovekRootDialog.h"
#include "TovekUI/shell/store/StorefrontDialog.h"
#include "skarl2/controls/windows/Frame.h"

namespace {

constexpr char kRefusalTitle[] = "#Tovek_TovekErrorTitle";

// Why the account cannot buy the subscription, or null when it can.
const char* FindPurchaseRefusal(int subscriptionId) {
  const CSubscriptionInfo* subscription = GetTovekDoc().FindSubscription(subscriptionId);
  if (!subscription) return "Specified subscription is invalid.";
  if (!IsCardPurchasable(subscriptionId)) {
    return "Specified subscription is not available for credit card purchase.";
  }
  if (subscription->IsSubscribed() || GetTovekDoc().IsCyberCafeAccount()) {
    return "#Tovek_PurchaseError_SubscriptionAlreadyOwned";
  }
  if (AreAllAppsOwned(subscriptionId) && !subscription->RequiresShipping()) {
    return "#Tovek_PurchaseError_AllAppsInSubscriptionAlreadyOwned";
  }
  return nullptr;
}

}  // namespace

CDialogManager& GetDialogManager() {
  static CDialogManager manager;
  return manager;
}

void CDialogManager::StartPurchase(int subscriptionId) {
  CPurchaseWizard* wizard = CPurchaseWizard::GetCurrent();
  if (const char* refusal = FindPurchaseRefusal(subscriptionId)) {
    const CSubscriptionInfo* subscription = GetTovekDoc().FindSubscription(subscriptionId);
    ShowBoxWithVariable(kRefusalTitle, refusal, "subscription",
                        subscription ? subscription->GetName() : "");
  } else if (installWizard_) {
    installWizard_->Activate();
  } else if (!wizard) {
    (new CPurchaseWizard(nullptr, "PurchaseWizard", subscriptionId))->Start();
  } else if (wizard->GetSubscriptionId() == subscriptionId) {
    wizard->Activate();
  } else {
    ShowBox(kRefusalTitle, "#Tovek_CannotStartSecondPurchase");
  }
}

void CDialogManager::RequestInstall(int appId, std::string_view launchText) {
  CTovekDoc& document = GetTovekDoc();
  const CGameInfo* game = document.FindGame(appId);
  if (!game || game->HasLocalCache() || !game->IsSubscribed() || game->CanPreload()) return;
  installAppId_ = appId;
  installLaunchText_ = launchText;

  if (document.IsOffline()) {
    ShowGameNotReadyOfflineBox();
  } else if (game->IsSubscriptionPending() && !document.IsBFSMode()) {
    ReportEngineError(EngineError::From(EngineCode::kPurchasePending));
  } else if (!game->GetInstallPageURL()) {
    OpenInstallWizard(appId);
  } else if (!ActivateOpenWizard()) {
    (new CInstallExplanationDialog(nullptr, appId))->Activate();
  }
}

void CDialogManager::OpenInstallWizard(int appId) {
  if (!GetTovekDoc().IsGame(appId) || ActivateOpenWizard()) return;
  auto* wizard = new CInstallAppWizard(nullptr, {}, appId);
  installWizard_ = wizard;
  GetAcquisitionSession().SetLaunchText(appId == installAppId_ ? installLaunchText_ : "");
  wizard->Start();
}

bool CDialogManager::ActivateOpenWizard() {
  skarl2::Frame* wizard = installWizard_ ? installWizard_.Get() : CPurchaseWizard::GetCurrent();
  if (wizard) wizard->Activate();
  return wizard != nullptr;
}

void CDialogManager::OpenPreloadDialog(int appId) {
  const CGameInfo* game = GetTovekDoc().FindGame(appId);
  if (game && game->CanPreload()) FindPreloadDialog(appId, /*create=*/true)->Activate();
}

CPreloadAppDialog* CDialogManager::FindPreloadDialog(int appId, bool create) {
  return create ? &preloadDialogs_.FindOrCreate(appId) : preloadDialogs_.Find(appId);
}

void CDialogManager::OpenStorefront(int gameId) {
  if (!storefront_) storefront_ = new CStorefrontDialog(nullptr, "StorefrontDialog");
  storefront_->Open(gameId);
}

void CDialogManager::RefreshStorefront() {
  if (storefront_) storefront_->LoadPage(CStorefrontDialog::kPacksPage);
}

void CDialogManager::ActivateRootDialog() {
  if (!rootDialog_) rootDialog_ = new CTovekRootDialog();
  rootDialog_->Activate();
}

void CDialogManager::AskForPasswordAgain(skarl2::RuntimePanel target,
                                         const skarl2::KeyValues* command) {
  if (!refreshLoginDialog_) refreshLoginDialog_ = new CRefreshLoginDialog;
  if (command) refreshLoginDialog_->SetPendingCommand(target, *command);
  refreshLoginDialog_->ShowTicketExpired();
}
