// The dialog's calls to the engine and their outcomes.

#include "TovekUI/games/launch/JoinGameDialog.h"

#include "Interfaces/Text.h"
#include "Interfaces/debug/Debug.h"
#include "TovekUI/document/TovekDoc.h"
#include "TovekUI/games/library/GamesDialog.h"
#include "TovekUI/shared/Boxes.h"
#include "TovekUI/shared/Client.h"
#include "TovekUI/shared/ContentProvider.h"
#include "TovekUI/shared/EngineErrorReporter.h"
#include "TovekUI/shared/RegistryValue.h"
#include "TovekUI/shared/pages/SponsorBanner.h"
#include "TovekUI/shared/statistics/UsageStatsReporter.h"
#include "skarl2/controls/buttons/CheckButton.h"
#include "skarl2/controls/core/Commands.h"
#include "skarl2/controls/core/Messages.h"
#include "skarl2/controls/indicators/ProgressBar.h"
#include "skarl2/controls/labels/LabelText.h"
#include "skarl2/controls/windows/QueryBox.h"

using namespace skarl2;

// Builds the compact layout and only registers the expanded one, which ShowExpanded loads later.
// Nothing is asked of the engine until Start. The dialog deletes itself on closing, so it must be
// created with new, and the tick signal is what drives OnTick and thereby the polling of both
// calls.
CJoinGameDialog::CJoinGameDialog()
    : Frame(nullptr, "JoinGameDialog"),
      infoLabel_(new Label(this, "InfoLabel", "")),
      timeLeftCaption_(new Label(this, "ReadyToPlayInfoLabel", "")),
      timeLeftLabel_(new Label(this, "ReadyToPlayTimeLabel", "")),
      hostingLabel_(new Label(this, "ContentHostingLabel", "")),
      progressBar_(new ProgressBar(this, "Progress")),
      autoLaunchBox_(new CheckButton(this, "AutoLaunchCheckBox", "")),
      playButton_(new Button(this, "PlayButton", "Play")),
      closeButton_(new Button(this, "CloseButton", "Close")),
      banner_(new MonitorHTML(this, "BannerAd")) {
  banner_->SetRightClickEnabled(false);
  SetDeleteSelfOnClose(true);
  LoadControlSettings("Tovek/cached/JoinGameDialog.res");
  RegisterControlSettingsFile(kExpandedLayout);
  SetSizeable(false);
  MoveToCenterOfScreen();
  playButton_->SetCommand("play");
  GetSkarl()->AddTickSignal(GetRuntimePanel());
}

CJoinGameDialog::~CJoinGameDialog() {
  // Covers a dialog destroyed without OnClose. After a normal close no call is pending any more
  // and this does nothing.
  AbortCalls();
}

void CJoinGameDialog::Start(int appId, std::string_view gameName, std::string_view launchText) {
  appId_ = appId;
  gameName_ = gameName;
  // Only arguments_ receives the user's options. launchText_ stays bare because it goes into the
  // message that repeats the launch, which comes back through Start: with the options "-console"
  // already in it, they would be added twice.
  launchText_ = arguments_ = launchText;
  if (const auto options = AppValue(appId, "LaunchOptions").GetString()) {
    arguments_ += ' ' + *options;
  }
  SetDialogVariable("game", AsLabelText(gameName));
  // The layout is reset before the wait begins, since BeginWait may expand the dialog at once for
  // unseen update news.
  ResetLayout();
  Activate();
  BeginWait();
}

const Command<CJoinGameDialog> CJoinGameDialog::kCommands[] = {
    {"play",
     [](CJoinGameDialog& dialog) {
       // Play does not launch directly but waits for the engine again. ShowReadyToPlay has hidden
       // the auto-launch box by then, so OnReadyToLaunch does not stop a second time and goes on
       // to the launch.
       dialog.progressBar_->SetProgress(0);
       dialog.progressBar_->SetVisible(false);
       dialog.playButton_->SetEnabled(false);
       dialog.BeginWait();
     }},
    {"FlushCache", [](CJoinGameDialog& dialog) { dialog.FlushCache(); }},
    {"UpdateNews", [](CJoinGameDialog& dialog) { GetClient().ShowAppNews(dialog.appId_); }},
    {"Cancel", [](CJoinGameDialog& dialog) { dialog.Close(); }},
};

void CJoinGameDialog::OnCommand(std::string_view command) {
  if (!RunCommand(*this, kCommands, command)) Frame::OnCommand(command);
}

const skarl2::ClassCommands& CJoinGameDialog::GetCommands() const {
  static const skarl2::ClassCommands commands(kCommands, Frame::GetCommands());
  return commands;
}

void CJoinGameDialog::OnClose() {
  // The calls are ended while the dialog still exists, so that no later tick polls them.
  AbortCalls();
  GetContentProvider().Clear();
  Frame::OnClose();
}

void CJoinGameDialog::OnTick() {
  // A launch starts only after the wait has ended, so at most one of the two calls is polled in a
  // tick.
  if (launchCall_.IsPending()) {
    OnLaunchResult(launchCall_.Poll());
  } else if (waitCall_.IsPending()) {
    PollWait();
  }
}

// Starts the engine's wait, which OnTick then polls. A true result from ReportEngineError means
// that the wait goes on; otherwise the error either has been shown already, which closes the
// dialog, or is handled by OnTovekError.
void CJoinGameDialog::BeginWait() {
  ExpandForUpdateNews();
  const EngineError error = waitCall_.Start(TovekWaitForAppReadyToLaunch, appId_);
  // Must come after the call and before the report, because reporting uses up the pending command.
  LeaveLaunchWithReporter();
  GetUsageStatsReporter().StartPlayTimer(appId_);

  if (ReportEngineError(error, kReportWithRelogin)) {
    // The time left is estimated from this moment, so a wait begun again by Play or FlushCache
    // starts its estimate afresh.
    startTime_ = static_cast<float>(GetSystem()->GetCurrentTime());
    if (IServerBrowser* browser = GetClient().GetServerBrowser()) browser->OnGamePreparing();
    GetContentProvider().SetProviderId(appId_);
  } else if (CloseIfReported(error)) {
    if (error.code != EngineCode::kCacheMissing) {
      Error("Tovek error launching app: %s\n", error.description);
    }
  } else {
    OnTovekError(error);
  }
}

void CJoinGameDialog::PollWait() {
  const EngineError error = waitCall_.Poll();
  // Set anew on each poll, since every poll ends in a report that may clear it.
  LeaveLaunchWithReporter();
  if (error.Succeeded()) {
    OnReadyToLaunch();
  } else if (error.code == EngineCode::kSessionLost) {
    // A lost session skips the reporter and goes straight to the dialog's own handling.
    OnTovekError(error);
  } else if (!ReportEngineError(error, kReportWithRelogin)) {
    OnCallFailed("TovekRefreshMinimumFootprintFiles", error);
  } else {
    // The waiting text and the time estimate share one place, so the text cycles only while no
    // estimate shows.
    if (!timeLeftLabel_->IsVisible() && waitingText_.IsDue()) CycleWaitText();
    // Without a progress value there is nothing to download yet, as far as the dialog shows, and
    // it keeps its present layout.
    if (const std::optional<float> progress = waitCall_.GetProgress()) ShowProgress(*progress);
  }
}

void CJoinGameDialog::OnReadyToLaunch() {
  // Comes before the test of the auto-launch box: expanding for unseen news makes the box visible,
  // so the user gets the chance to read them before the game starts.
  ExpandForUpdateNews();
  ShowTimeLeft(false);
  GetUsageStatsReporter().StopAndReportPlayTime(appId_);
  progressBar_->SetProgress(1);
  Repaint();
  // The dialog stops for the Play button only if it is expanded and the box is visible but not
  // ticked. A compact dialog launches at once.
  if (expanded_ && autoLaunchBox_->IsVisible() && !autoLaunchBox_->IsSelected()) {
    GetContentProvider().Clear();
    ShowReadyToPlay();
    return;
  }

  // Neither button may interfere while the launch is under way. OnCallFailed enables the close
  // button again.
  closeButton_->SetEnabled(false);
  playButton_->SetEnabled(false);
  constexpr int kDefaultLaunchOption = 0;
  const EngineError start =
      launchCall_.Start(TovekLaunchApp, appId_, kDefaultLaunchOption, arguments_);
  // OnTick polls pending calls only, so a launch that fails at its start has to be handled here.
  if (start.Failed()) OnLaunchResult(start);
}

void CJoinGameDialog::OnLaunchResult(const EngineError& result) {
  LeaveLaunchWithReporter();
  // A result that is still pending passes both tests without effect, and the next tick polls
  // again.
  if (result.Succeeded()) {
    OnLaunched();
  } else if (!ReportEngineError(result, kReportWithRelogin)) {
    OnCallFailed("TovekLaunchApp", result);
  }
}

void CJoinGameDialog::OnLaunched() {
  GetSponsorURL(appId_);  // Remembers the sponsor.
  const CGameInfo* game = GetTovekDoc().FindGame(appId_);
  // The news count as seen only if this dialog expanded to show them and the game really launched.
  if (game && expandedForUpdateNews_) game->MarkUpdateNewsSeen();
  if (!GetTovekDoc().IsOffline()) {
    // The rest of the cache is loaded in shared mode once the game has been launched. A failure is
    // reported but does not keep the dialog open.
    ReportEngineError(
        PendingEngineCall::Run(EngineBlockingMode::kShared, TovekStartLoadingCache, appId_));
    GetUsageStatsReporter().StartCacheTimer(appId_);
  }
  Close();
}

void CJoinGameDialog::FlushCache() {
  // Uses the exclusive mode, unlike the load after a launch, and then returns to waiting as if the
  // launch had just been requested.
  PendingEngineCall::Run(EngineBlockingMode::kExclusive, TovekStartLoadingCache, appId_);
  GetUsageStatsReporter().StartCacheTimer(appId_);
  BeginWait();
}

void CJoinGameDialog::AbortCalls() {
  if (launchCall_.IsPending()) ReportEngineError(launchCall_.Abort());
  if (waitCall_.IsPending()) {
    ReportEngineError(waitCall_.Abort());
    // Only an unfinished wait has a running play timer: OnReadyToLaunch stops and reports it
    // before any launch call.
    GetUsageStatsReporter().StopPlayTimer(appId_);
  }
}

// The reporter sends the launch again after a new log-in, but forgets it with every report.
void CJoinGameDialog::LeaveLaunchWithReporter() {
  GetEngineErrorReporter().SetPendingCommand(GetClient().GetGamesPanel(),
                                             CGamesDialog::MakeLaunchMessage(appId_, launchText_));
}

void CJoinGameDialog::OnCallFailed(const char* function, const EngineError& error) {
  GetSkarl()->ErrorPrintf("%s() error: %s\n", function, error.description);
  GetContentProvider().Clear();
  // The launch disabled this button, and the dialog can stay open after a failure, for instance
  // while it offers to flush the cache.
  closeButton_->SetEnabled(true);
  if (!CloseIfReported(error)) OnTovekError(error);
}

// The reporter counts a missing subscription as shown, although it shows nothing for it.
bool CJoinGameDialog::CloseIfReported(const EngineError& error) {
  // A missing subscription gives false here, and OnTovekError then returns for it without a box.
  if (error.code == EngineCode::kNotSubscribed || !GetEngineErrorReporter().WasErrorShown()) {
    return false;
  }
  Close();
  return true;
}

void CJoinGameDialog::OnTovekError(const EngineError& error) {
  if (error.code == EngineCode::kNotSubscribed) return;
  // Has to come before Close: the box sends its FlushCache command to this dialog, which must
  // still be there to receive it.
  if (error.IsCacheDamage()) return OfferToFlushCache();

  Close();
  if (error.code == EngineCode::kContentServersBusy) {
    ShowContentServersBusyBox(error, gameName_);
  } else if (error.NeedsCacheWork()) {
    // Decryption is one of the kinds of cache work, so the flag tells it from the others. The
    // launch message passed along lets the launch be taken up again.
    const bool decrypt = error.code == EngineCode::kCacheNeedsDecryption;
    GetClient().RunCacheWork(appId_, /*activate=*/true, decrypt,
                             skarl2::Panel::FromRuntimePanel(GetClient().GetGamesPanel()),
                             CGamesDialog::MakeLaunchMessage(appId_, launchText_));
  } else if (error.code == EngineCode::kBadArgument || error.code == EngineCode::kNotFound) {
    // The catalogue describes the game wrongly, so waiting will not help.
    Error("CJoinGameDialog::OnTovekError() : the game cannot be started as described:\n%s\n",
          error.description);
    ShowBoxWithVariable("#TovekUI_JoinDialog_ErrorTitle", "#Tovek_ErrorGameDescribedWrongly",
                        "game", gameName_);
  } else if (error.code == EngineCode::kAlreadyRunning) {
    // Being offline is the one error left that closes the dialog without a box or a log entry.
    ShowBox("#TovekUI_JoinDialog_ErrorTitle", error.description);  // Names the game.
  } else if (error.code != EngineCode::kOffline) {
    Error("CJoinGameDialog::OnTovekError() : launch game failed, with tovek error:\n%s\n",
          error.description);
    ShowBox("#TovekUI_JoinDialog_ErrorTitle", "#Tovek_ErrorCantStartGame");
  }
}

void CJoinGameDialog::OfferToFlushCache() {
  auto* box = new QueryBox("Tovek - Warning",
                           "Tovek has found a problem with your local games file.\n"
                           "Game files will now be re-acquired from the Tovek servers.");
  box->SetOKCommand(MakeKeyValues(skarl2::msg::kCommand, skarl2::key::kCommand, "FlushCache"));
  box->SetCancelCommand(MakeKeyValues(skarl2::msg::kClose));
  // Both buttons of the box signal this dialog: OK arrives as the command that kCommands maps to
  // FlushCache, and Cancel as a close message.
  box->AddActionSignalTarget(this);
  box->DoModal();
}
