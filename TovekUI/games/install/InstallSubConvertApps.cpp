/*
 * Runs an install as a chain of steps driven by ticks: convert retail caches, start loading the
 * apps, carry over custom content, delete the retail files. Begin enters a step, nextItem_ counts
 * through its items, and Advance picks the next step or ends in Finish. The first two steps make
 * engine calls, one at a time, whose results reach OnCallResult either straight from the start or
 * from a later poll. The last two handle one file or job per turn in OnTick.
 */
#include "TovekUI/games/install/InstallSubConvertApps.h"

#include "Interfaces/debug/Debug.h"
#include "TovekUI/document/GameNames.h"
#include "TovekUI/document/TovekDoc.h"
#include "TovekUI/games/install/RetailFiles.h"
#include "TovekUI/games/install/RetailShortcuts.h"
#include "TovekUI/shared/AcquisitionSession.h"
#include "TovekUI/shared/Boxes.h"
#include "TovekUI/shared/Client.h"
#include "TovekUI/shared/EngineErrorReporter.h"
#include "TovekUI/shared/statistics/UsageStatsReporter.h"
#include "skarl2/controls/indicators/ProgressBar.h"
#include "skarl2/controls/labels/Label.h"
#include "skarl2/controls/windows/MessageBox.h"
#include "skarl2/controls/wizards/WizardPanel.h"

using namespace skarl2;

namespace {

constexpr char kLoadingText[] = "#Tovek_PreloadAppStatus";

// Converting pays only for a subscribed cache that has a known full size and nothing on disk yet,
// and needs a retail folder to take the data from.
bool IsWorthConverting(const CAppRecord* cache) {
  return cache && cache->GetFullCacheSize() != 0 && cache->IsSubscribed() &&
         cache->GetCacheSize() == 0 && !GetAcquisitionSession().GetRetailFolder().empty();
}

// A cache that is the primary one of a game goes by the game's name; others, such as shared
// caches, go by their own.
std::string GetDisplayName(const CAppRecord& cache) {
  for (const CGameInfo& game : GetTovekDoc().GetGames()) {
    if (game.GetPrimaryCacheId() == cache.GetAppId()) return game.GetName().str();
  }
  return cache.GetName();
}

}  // namespace

CInstallSubConvertApps::CInstallSubConvertApps(Panel* parent, std::string_view name,
                                               std::string_view nextPage)
    : WizardSubPanel(parent, name),
      progressBar_(new ProgressBar(this, "ProgressBar")),
      infoLabel_(new Label(this, "InfoLabel", "")),
      statusLabel_(new Label(this, "StatusLabel", "")),
      nextPage_(nextPage) {
  LoadControlSettings("tovek/cached/InstallSubConvertApps.res");
}

void CInstallSubConvertApps::OnDisplayAsNext() {
  GetSkarl()->AddTickSignal(GetRuntimePanel());
  failed_ = false;
  callFailure_.reset();
  progressBar_->SetProgress(0);
  infoLabel_->SetText("#TovekUI_ConvertExistingInfo");
  statusLabel_->SetText("");

  WizardPanel& wizard = *GetWizardPanel();
  wizard.SetFinishButtonEnabled(false);
  wizard.SetNextButtonEnabled(false);
  wizard.SetCancelButtonEnabled(true);
  wizard.SetPrevButtonEnabled(false);

  // Done before any engine call, so that the language is settled when loading begins.
  PickRetailLanguage(GetAcquisitionSession());
  Begin(Step::kConvertCaches);
  StartNextCall();
}

bool CInstallSubConvertApps::ConfirmCancel() {
  // An idle step keeps a late tick from copying or deleting anything after the cancel.
  step_ = Step::kIdle;
  call_.Abort();
  GetTovekDoc().RefreshAppData();
  GetClient().RefreshGamesList();
  return true;
}

void CInstallSubConvertApps::OnTick() {
  // The result is handled first, and it may change step_, so a copy step can begin within the same
  // tick.
  if (call_.IsPending()) OnCallResult(call_.Poll());
  if (step_ == Step::kCopyContent) RunCopyJob();
  if (step_ == Step::kDeleteFiles) DeleteRetailFile();
}

void CInstallSubConvertApps::Begin(Step step) {
  step_ = step;
  nextItem_ = 0;
}

void CInstallSubConvertApps::Advance() {
  // Since a failure in any step ends here, shortcuts are redirected and retail files deleted only
  // when everything before has succeeded.
  if (failed_) return Finish();
  const CAcquisitionSession& session = GetAcquisitionSession();
  switch (step_) {
    case Step::kConvertCaches:
      Begin(Step::kLoadApps);
      return LoadNextApp();
    case Step::kLoadApps:
      progressBar_->SetProgress(0);
      statusLabel_->SetText(session.CopiesCustomContent() ? "Copying custom content into tovek..."
                                                          : "Moving custom content into tovek...");
      return Begin(Step::kCopyContent);
    case Step::kCopyContent:
      RedirectRetailShortcuts(session.GetRetailFolder());
      // Copied content leaves the retail installation in use, so only a move goes on to delete it.
      return session.CopiesCustomContent() ? Finish() : Begin(Step::kDeleteFiles);
    case Step::kDeleteFiles:
    case Step::kIdle:
      return Finish();
  }
}

void CInstallSubConvertApps::Finish() {
  step_ = Step::kIdle;
  infoLabel_->SetText(failed_ ? "#TovekUI_ConversionCompleteInfoFailed"
                              : "#TovekUI_ConversionCompleteInfo");
  progressBar_->SetProgress(1);
  statusLabel_->SetText("");

  WizardPanel& wizard = *GetWizardPanel();
  // After a failure Next stays disabled, so the user can only leave the wizard.
  wizard.SetNextButtonEnabled(!failed_);
  wizard.ResetDefaultButton();
  wizard.RequestFocus();
  GetClient().RefreshGamesList();
  if (!failed_) wizard.OnNextButton();

  // Set only by a failed engine call; a failed copy job ends without this box. Dismissing the box
  // sends "close" to the wizard.
  if (callFailure_) {
    MessageBox& box = ShowContentServersBusyBox(callFailure_->error, callFailure_->gameName);
    box.AddActionSignalTarget(&wizard);
    box.SetCommand("close");
  }
}

void CInstallSubConvertApps::StartNextCall() {
  // Each item starts with its own allowance of one retry and one repair.
  retried_ = repaired_ = unlocking_ = false;
  if (step_ == Step::kConvertCaches) {
    ConvertNextCache();
  } else {
    LoadNextApp();
  }
}

void CInstallSubConvertApps::ConvertNextCache() {
  const CAcquisitionSession& session = GetAcquisitionSession();
  // Caches not worth converting are passed over in the loop; after a call, the next one is reached
  // through StartNextCall instead.
  while (nextItem_ < session.GetCaches().size()) {
    callAppId_ = session.GetCaches()[nextItem_++];
    CAppRecord* cache = GetTovekDoc().FindAppRecord(callAppId_);
    if (!IsWorthConverting(cache)) continue;

    cache->ResetCacheSize();
    callSubject_ = GetDisplayName(*cache);
    waitingText_ = WaitingText("#TovekUI_ConvertExistingStatus");
    waitingText_.Restart();
    ShowWaitingText();
    progressBar_->SetProgress(0);
    return OnCallResult(
        call_.Start(TovekLoadCacheFromDir, callAppId_, session.GetRetailFolder().string()),
        "ConvertNextCache");
  }
  Advance();
}

void CInstallSubConvertApps::LoadNextApp() {
  const std::span<const int> apps = GetAcquisitionSession().GetApps();
  if (nextItem_ < apps.size()) {
    callAppId_ = apps[nextItem_++];
    callSubject_ = GetGameName(callAppId_);
    infoLabel_->SetText("#Tovek_Install_StartCacheLoading");
    return StartLoading();
  }
  // Runs once loading has been started for every app, so that sizes noted before it are not used
  // any longer.
  for (const int appId : apps) {
    if (CGameInfo* game = GetTovekDoc().FindGame(appId)) game->ResetCacheSizes();
  }
  Advance();
}

// Also serves the retry, so it leaves retried_ and repaired_ alone; clearing them here could
// repeat a failing load without end.
void CInstallSubConvertApps::StartLoading() {
  unlocking_ = false;
  waitingText_ = WaitingText(kLoadingText);
  OnCallResult(call_.Start(TovekStartLoadingCache, callAppId_));
}

// The order of the branches matters. Trouble with a cache is forgiven while converting, but in the
// load step it earns one fresh start and one repair. For example, damage reported twice in a row
// sets retried_ the first time, and the second time goes on to the repair if the result also asks
// for cache work, or else to OnCallFailed.
void CInstallSubConvertApps::OnCallResult(const EngineError& result, const char* caller) {
  if (result.IsRunning()) {
    ShowCallProgress();
  } else if (result.Succeeded()) {
    OnCallSucceeded();
  } else if (step_ == Step::kConvertCaches && (result.IsCacheDamage() || result.NeedsCacheWork())) {
    StartNextCall();  // Loading the game meets the same trouble, and mends it.
  } else if (result.IsCacheDamage() && !retried_) {
    retried_ = true;
    StartLoading();
  } else if (result.NeedsCacheWork() && !repaired_) {
    repaired_ = unlocking_ = true;
    waitingText_ = WaitingText("#Tovek_UnlockAppStatus");
    OnCallResult(call_.Start(TovekRepairOrDecryptCaches, callAppId_));
  } else if (result.code == EngineCode::kTicketExpired) {
    // Going idle first keeps the remaining items from being started while the wizard closes.
    step_ = Step::kIdle;
    ReportEngineError(result, kReportWithRelogin);
    GetWizardPanel()->Close();
  } else {
    OnCallFailed(result, caller);
  }
}

void CInstallSubConvertApps::OnCallSucceeded() {
  if (step_ == Step::kLoadApps) GetUsageStatsReporter().StartCacheTimer(callAppId_);
  // A finished repair has not loaded anything yet, so the load is started again here. A failure
  // now counts at once, without another retry.
  if (unlocking_) {
    const EngineError load =
        PendingEngineCall::Run(EngineBlockingMode::kExclusive, TovekStartLoadingCache, callAppId_);
    if (load.Failed()) return OnCallFailed(load, "OnTick");
  }
  StartNextCall();
}

void CInstallSubConvertApps::OnCallFailed(const EngineError& error, const char* caller) {
  ReportEngineError(error);
  Error("CInstallSubConvertApps::%s() : app convert failed, with tovek error:\n%s\n", caller,
        error.description);
  if (!callFailure_) callFailure_ = CallFailure{.error = error};
  // While converting, callAppId_ is the id of a cache and not of a game, so the session's first
  // app lends its name.
  callFailure_->gameName = GetGameName(
      step_ == Step::kLoadApps ? callAppId_ : GetAcquisitionSession().GetApps().front());
  failed_ = true;
  // Carries on with the step's other items; failed_ makes Advance stop after them.
  StartNextCall();
}

void CInstallSubConvertApps::ShowCallProgress() {
  progressBar_->SetProgress(call_.GetProgress().value_or(0));
  if (!waitingText_.IsDue()) return;
  waitingText_.Advance();
  ShowWaitingText();
}

void CInstallSubConvertApps::ShowWaitingText() {
  statusLabel_->SetText(LocalizeWithName(waitingText_.GetToken(), callSubject_));
}

void CInstallSubConvertApps::RunCopyJob() {
  const CAcquisitionSession& session = GetAcquisitionSession();
  const std::span<const AcquisitionCopyJob> jobs = session.GetCopyJobs();
  if (nextItem_ >= jobs.size()) return Advance();

  // A job's first tick only lets the page be painted.
  jobStarted_ = !jobStarted_;
  if (jobStarted_) return;
  if (!CarryOver(jobs[nextItem_++], session.CopiesCustomContent())) failed_ = true;
  // nextItem_ is already past the job: after the first of four the bar stands at 0.25. An empty
  // list never gets here, so nothing is divided by zero.
  progressBar_->SetProgress(static_cast<float>(nextItem_) / static_cast<float>(jobs.size()));
}

void CInstallSubConvertApps::DeleteRetailFile() {
  const CAcquisitionSession& session = GetAcquisitionSession();
  std::error_code ignored;  // What cannot go, such as a folder with the user's own files, stays.
  if (const auto files = session.GetFiles(); nextItem_ < files.size()) {
    // One file per tick keeps the page responsive. Files go before folders because remove deletes
    // a folder only when it is empty.
    std::filesystem::remove(files[nextItem_++], ignored);
    progressBar_->SetProgress(static_cast<float>(nextItem_) / static_cast<float>(files.size()));
    return;
  }
  for (const std::filesystem::path& folder : session.GetFolders())
    std::filesystem::remove(folder, ignored);
  Advance();
}
