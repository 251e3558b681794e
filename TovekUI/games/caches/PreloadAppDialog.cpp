#include "TovekUI/games/caches/PreloadAppDialog.h"

#include <algorithm>

#include "Interfaces/Text.h"
#include "TovekUI/document/GameNames.h"
#include "TovekUI/document/Offers.h"
#include "TovekUI/document/TovekDoc.h"
#include "TovekUI/games/caches/DeleteCacheDialog.h"
#include "TovekUI/shared/Boxes.h"
#include "TovekUI/shared/BusyCursor.h"
#include "TovekUI/shared/Client.h"
#include "TovekUI/shared/EngineErrorReporter.h"
#include "TovekUI/shared/PendingEngineCall.h"
#include "TovekUI/shared/statistics/UsageStatsReporter.h"
#include "skarl2/controls/buttons/Button.h"
#include "skarl2/controls/core/Commands.h"
#include "skarl2/controls/indicators/ProgressBar.h"

using namespace skarl2;

namespace {

enum class Phase { kNotLoading, kLoading, kFinished };

struct StatusLook {
  AppStatusCode status;
  Phase phase;
  const char* layoutEnding;

  std::string GetLayout() const {
    return text::Format("Tovek/Cached/PreloadSubscription_%s.res", layoutEnding);
  }
};

using enum AppStatusCode;
constexpr StatusLook kLooks[] = {
    {kForSale, Phase::kNotLoading, "NotPreloading"},
    {kNotForSale, Phase::kNotLoading, "NotPreloading_NotPreorderable"},
    {kPreordered, Phase::kNotLoading, "NotPreloading_Payed_NotPlayable"},
    {kPreloadingForSale, Phase::kLoading, "ActivelyPreloading"},
    {kPreloadingNotForSale, Phase::kLoading, "ActivelyPreloading_NotPreorderable"},
    {kPreorderedPreloading, Phase::kLoading, "ActivelyPreloading_Payed_NotPlayable"},
    {kPreloadedNotForSale, Phase::kFinished, "FinishedPreload_NotPreorderable"},
    {kPreloadedForSale, Phase::kFinished, "FinishedPreload_NotPayed_NotPlayable"},
    {kPreloadedReleased, Phase::kFinished, "FinishedPreload_NotPayed_Playable"},
    {kPreorderedPreloaded, Phase::kFinished, "FinishedPreload_Payed_NotPlayable"},
};

// Seconds between looks at a download, and the growth in percent that sets its pace.
constexpr double kUsualInterval = 1;
constexpr double kCrawlingInterval = 10;
constexpr double kStalledInterval = 20;
constexpr float kSmallGrowth = 0.1f;
constexpr float kLargeGrowth = 0.5f;

const StatusLook* FindLook(AppStatusCode status) {
  const StatusLook* look = std::ranges::find(kLooks, status, &StatusLook::status);
  return look == std::end(kLooks) ? nullptr : look;
}

bool IsLoadingEnabled(int appId) {
  bool enabled = false;
  EngineError error;
  return TovekIsCacheLoadingEnabled(appId, &enabled, &error) && enabled;
}

}  // namespace

CPreloadAppDialog::CPreloadAppDialog(Panel* parent, int appId)
    : Frame(parent, "PreDownloadDialog"),
      appId_(appId),
      progressBar_(new ProgressBar(this, "PreloadProgress")),
      cancelButton_(new Button(this, "CancelButton", "")),
      pauseButton_(new Button(this, "PauseButton", "")) {
  SetSize(320, 480);
  SetSizeable(false);
  SetDeleteSelfOnClose(true);
  cancelButton_->SetVisible(false);
  pauseButton_->SetVisible(false);
  for (const StatusLook& look : kLooks)
    RegisterControlSettingsFile(look.GetLayout());
  SetDialogVariable("preload_amount", 0);
  SetDialogVariable("game", GetGameLabel(appId));
  SetRuntimeParent(GetSurface()->GetRootPanel());
  GetSkarl()->AddTickSignal(GetRuntimePanel());
}

void CPreloadAppDialog::ResetProgress() {
  SetDialogVariable("preload_amount", 0);
  progressBar_->SetProgress(0);
  lastPercent_ = kNoPercent;
  GetUsageStatsReporter().StopCacheTimer(appId_);
  ReloadLayout();
}

void CPreloadAppDialog::Activate() {
  Frame::Activate();
  FollowStatus();
  MoveToCenterOfScreen();
  lastPercent_ = kNoPercent;
}

const Command<CPreloadAppDialog> CPreloadAppDialog::kCommands[] = {
    {"StartPreloading", [](CPreloadAppDialog& dialog) { dialog.StartPreloading(); }},
    {"PausePreloading", [](CPreloadAppDialog& dialog) { dialog.PausePreloading(); }},
    {"CancelPreloading",
     [](CPreloadAppDialog& dialog) {
       new CDeleteCacheDialog(dialog, dialog.appId_, [&dialog] { dialog.ResetProgress(); });
     }},
    {"PurchaseNow", [](CPreloadAppDialog& dialog) { GetClient().OpenStorefront(dialog.appId_); }},
};

void CPreloadAppDialog::OnCommand(std::string_view command) {
  if (!RunCommand(*this, kCommands, command)) Frame::OnCommand(command);
}

const skarl2::ClassCommands& CPreloadAppDialog::GetCommands() const {
  static const skarl2::ClassCommands commands(kCommands, Frame::GetCommands());
  return commands;
}

void CPreloadAppDialog::OnTick() {
  const double now = GetSystem()->GetFrameTime();
  if (now < nextUpdateTime_ || GetClient().IsEngineShutDown()) return;
  nextUpdateTime_ = now + kUsualInterval;
  FollowStatus();

  const StatusLook* look = FindLook(status_);
  const CGameInfo* game = GetTovekDoc().FindGame(appId_);
  if (game && look && look->phase == Phase::kLoading) ShowProgress(game->GetUpdateProgress());
}

void CPreloadAppDialog::StartPreloading() {
  CGameInfo* game = GetTovekDoc().FindGame(appId_);
  if (!game) return;
  const BusyCursor busy;
  game->RefreshDependencies();
  const EngineError result =
      PendingEngineCall::Run(EngineBlockingMode::kShared, TovekStartLoadingCache, appId_);
  if (ReportEngineError(result)) {
    game->ResetCacheSizes();
    GetUsageStatsReporter().StartCacheTimer(appId_);
  }
  GetClient().RefreshGamesList();
  if (result.Failed()) ExplainFailure(result);
  nextUpdateTime_ = 0;
  lastPercent_ = kNoPercent;  // A download that goes on after a pause is not a stalled one.
  ReloadLayout();
}

void CPreloadAppDialog::ExplainFailure(const EngineError& error) {
  if (error.NeedsCacheWork()) {
    return GetClient().RunCacheWork(appId_, /*activate=*/true,
                                    error.code == EngineCode::kCacheNeedsDecryption);
  }
  const char* reason = "#Tovek_UnableToPreload";
  if (error.code == EngineCode::kNotSubscribed) reason = "#Tovek_UnableToPreload_NotSubscribed";
  if (HasNoContentServers(error)) reason = "#Tovek_NoContentServers_Info";
  ShowBoxWithVariable("#Tovek_Error_Preload_Title", reason, "game", GetGameName(appId_));
}

void CPreloadAppDialog::PausePreloading() {
  const BusyCursor busy;
  PendingEngineCall::Run(EngineBlockingMode::kShared, TovekStopLoadingCache, appId_);
  if (CGameInfo* game = GetTovekDoc().FindGame(appId_)) game->ResetCacheSizes();
  GetUsageStatsReporter().StopCacheTimer(appId_);
  GetClient().RefreshGamesList();
  ReloadLayout();
}

void CPreloadAppDialog::FollowStatus() {
  if (GetAppStatusCode(appId_) != status_) ReloadLayout();
}

void CPreloadAppDialog::ReloadLayout() {
  status_ = GetAppStatusCode(appId_);
  const StatusLook* look = FindLook(status_);
  if (!look) return;

  const bool hadFocus = GetPanelTree()->HasParent(GetInput()->GetFocus(), GetRuntimePanel());
  const bool loading = look->phase == Phase::kLoading;
  cancelButton_->SetVisible(loading);
  pauseButton_->SetVisible(loading);
  if (loading) nextUpdateTime_ = 0;

  const Point place = GetPos();
  const float progress = progressBar_->GetProgress();
  LoadControlSettings(look->GetLayout());
  SetPos(place.x, place.y);
  progressBar_->SetProgress(look->phase == Phase::kFinished ? 1 : progress);
  if (hadFocus) RequestFocusNext();  // The button that had it may be gone or hidden.

  const bool running = IsLoadingEnabled(appId_);
  pauseButton_->SetText(running ? "#Tovek_PreloadPause" : "#Tovek_PreloadContinue");
  pauseButton_->SetCommand(running ? "PausePreloading" : "StartPreloading");
}

void CPreloadAppDialog::ShowProgress(float percent) {
  const double now = GetSystem()->GetFrameTime();
  if (percent == lastPercent_) {
    nextUpdateTime_ = now + kStalledInterval;
    return;
  }
  const float growth = percent - lastPercent_;
  lastPercent_ = percent;
  progressBar_->SetProgress(percent / 100);
  SetDialogVariable("preload_amount", percent < kSmallGrowth || growth > kLargeGrowth
                                          ? std::to_string(static_cast<int>(percent))
                                          : text::Format("%.1f", percent));
  if (growth < kSmallGrowth) nextUpdateTime_ = now + kCrawlingInterval;
}
