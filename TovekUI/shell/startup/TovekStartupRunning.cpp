// What the start-up object does for the running client.

#include <utility>

#include "TovekUI/document/TovekDoc.h"
#include "TovekUI/games/backup/BackupWizard.h"
#include "TovekUI/games/caches/TovekCacheWorkDialog.h"
#include "TovekUI/shared/Boxes.h"
#include "TovekUI/shared/EngineErrorReporter.h"
#include "TovekUI/shared/pages/SponsorBanner.h"
#include "TovekUI/shared/statistics/UsageStatsReporter.h"
#include "TovekUI/shell/dialogs/DialogManager.h"
#include "TovekUI/shell/modules/GamesUIModule.h"
#include "TovekUI/shell/modules/ModuleLoader.h"
#include "TovekUI/shell/monitor/MonitorUIModule.h"
#include "TovekUI/shell/startup/Notifications.h"
#include "TovekUI/shell/startup/TovekStartup.h"

// Empties the notification queue before it polls the account refresh, so when a receipt has
// already waited for that refresh, the poll is skipped. After shutdown it handles nothing more and
// gives the last known state.
bool CTovekStartup::RunFrame() {
  if (shutDown_) return modulesActive_;
  while (const std::optional<NotificationEntry> entry = PopNotification())
    HandleNotification(*entry);
  if (accountRefresh_.IsPending()) accountRefresh_.Poll();
  return TryResumeModules();
}

void CTovekStartup::HandleNotification(const NotificationEntry& entry) {
  CTovekDoc& doc = GetTovekDoc();
  doc.NoteGamesChanged();  // The library must ask the engine again at its next opening.
  // Without app records, app changes and both kinds of cache work are dropped, while the other
  // codes are still handled.
  const bool hasApps = doc.GetAppRecordCount() > 0;
  switch (entry.code) {
    case EngineNotification::kAppsChanged:
      if (!hasApps) break;
      doc.RefreshAfterLogin();
      GetGamesUIModule().RefreshGamesList();
      break;
    case EngineNotification::kMustRestart:
      GetGamesUIModule().ShowMustRestartBox();
      break;
    case EngineNotification::kSponsorChanged:
      GetSponsorURL(entry.value);  // Remembers the sponsor.
      if (auto* monitor = GetMonitorUIModule().GetMonitorDialog()) monitor->RefreshBanner();
      break;
    case EngineNotification::kSubscriptionReceipt:
      if (doc.GetGameCount() > 0) HandleSubscriptionReceipt(entry.value);
      break;
    case EngineNotification::kConnectionLost:
      GetGamesUIModule().ShowConnectionLostBox(entry.value);
      break;
    case EngineNotification::kCacheLoaded:
      GetUsageStatsReporter().StopAndReportCacheTime(entry.value);
      break;
    case EngineNotification::kCacheWorkInFront:
      if (hasApps) RunCacheWork(entry.value, /*activate=*/true, /*decrypt=*/true);
      break;
    case EngineNotification::kCacheWorkInBackground:
      if (hasApps) RunCacheWork(entry.value, /*activate=*/false, /*decrypt=*/false);
      break;
    default:
      break;
  }
}

void CTovekStartup::HandleSubscriptionReceipt(int subscriptionId) {
  constexpr int kNoSubscription = -1;
  if (subscriptionId == kNoSubscription) return;
  // Blocks this frame until a running refresh has ended, so that the dialog manager hears of the
  // receipt only afterwards.
  WaitForAccountRefresh();
  GetDialogManager().OnSubscriptionReceipt(subscriptionId);
}

void CTovekStartup::StartAccountRefresh() {
  // One refresh runs at a time: a request made during one is dropped, not queued.
  if (!accountRefresh_.IsPending()) accountRefresh_.Start(TovekRefreshAccountInfo);
}

void CTovekStartup::WaitForAccountRefresh() {
  if (accountRefresh_.IsPending())
    ReportEngineError(accountRefresh_.Wait(EngineBlockingMode::kShared));
}

// A request to decrypt holds only for a subscribed game that is past pre-release, and an unknown
// game ends the call with nothing added. Without decryption the id is not looked up at all. The
// flag reaches the dialog only through its constructor, so an app that joins an open dialog leaves
// it unchanged.
void CTovekStartup::PrepareCacheWork(int appId, bool decrypt) {
  if (decrypt) {
    const CGameInfo* game = GetTovekDoc().FindGame(appId);
    if (!game) return;
    decrypt = game->IsSubscribed() && !game->IsPreRelease();
  }
  if (!cacheWorkDialog_) {
    cacheWorkDialog_ = new CTovekCacheWorkDialog(nullptr, "TovekCacheWorkDialog", decrypt);
  }
  cacheWorkDialog_->AddApp(appId);
}

void CTovekStartup::RunCacheWork(int appId, bool activate, bool decrypt, skarl2::Panel* target,
                                 skarl2::KeyValuesPtr command) {
  if (!IsCacheWorkDialogVisible()) cacheWorkDialog_ = {};  // It may have closed in this frame.
  PrepareCacheWork(appId, decrypt);
  // Still null if no dialog was open and decryption was asked for a game that the document does
  // not know.
  if (!cacheWorkDialog_) return;
  if (activate) cacheWorkDialog_->Activate();  // Otherwise its start shows it minimised.
  if (target) cacheWorkDialog_->SetCompletionCommand(target, std::move(command));
  cacheWorkDialog_->StartWork();
}

bool CTovekStartup::IsCacheWorkDialogVisible() const {
  return cacheWorkDialog_ && cacheWorkDialog_->IsVisible();
}

void CTovekStartup::OpenBackupWizard(int appId) {
  const CGameInfo* game = GetTovekDoc().FindGame(appId);
  // An id that the document does not know passes this check and goes on to the wizard.
  if (game && !game->IsFullyDownloaded()) {
    return ShowBoxWithVariable("#Tovek_BackupRequiresFullCache_Title",
                               "#Tovek_BackupRequiresFullCache_Info", "game", game->GetName());
  }
  if (backupWizard_) return backupWizard_->Activate();
  backupWizard_ = new CBackupWizard(nullptr);
  backupWizard_->StartBackup(appId);
}

void CTovekStartup::SuspendModulesForGame() {
  // The exchange makes a second call do nothing, so the mutex is given up once for each
  // resumption, and only after the modules are suspended.
  if (!std::exchange(modulesActive_, false)) return;
  GetModuleLoader().SuspendModules();
  if (uiMutex_) uiMutex_->Unlock();
}

bool CTovekStartup::TryResumeModules() {
  // Both locks are only tried, so a frame never blocks here; if either is taken, the next frame
  // tries again. The wait mutex is held just for the attempt, but the UI mutex stays locked after
  // a success until SuspendModulesForGame unlocks it.
  if (!modulesActive_ && waitMutex_ && waitMutex_->TryLock()) {
    if (uiMutex_->TryLock()) ResumeModules();
    waitMutex_->Unlock();
  }
  return modulesActive_;
}

void CTovekStartup::ResumeModules() {
  if (!std::exchange(modulesActive_, true)) GetModuleLoader().ResumeModules();
}
