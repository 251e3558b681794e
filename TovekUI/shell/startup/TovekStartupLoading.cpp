// Mounting and loading the client's own content, behind a progress box.

#include <utility>

#include "Interfaces/Text.h"
#include "Interfaces/filesystem/IFileSystem.h"
#include "TovekUI/document/TovekDoc.h"
#include "TovekUI/shared/EngineErrorReporter.h"
#include "TovekUI/shared/SafeNames.h"
#include "TovekUI/shell/login/UseOfflineModeDialog.h"
#include "TovekUI/shell/root/Quit.h"
#include "TovekUI/shell/startup/TovekStartup.h"
#include "host/os/processes/CommandLine.h"
#include "skarl2/controls/windows/ProgressBox.h"

using skarl2::GetFileSystem;
using skarl2::GetSkarl;
using skarl2::Localize;

namespace {

constexpr int kPlatformApp = CTovekDoc::GetPlatformAppId();
constexpr int kFramesToPaintABox = 2;

// Without the cache nothing is mounted and no resources are waited for, but the document is still
// refreshed.
bool UsesCache() {
  return !os::HasSwitch("-nocache");
}

EngineError StartLoadingPlatformCache() {
  return PendingEngineCall::Run(EngineBlockingMode::kExclusive, TovekStartLoadingCache,
                                kPlatformApp);
}

bool IsTooIncompleteForOfflineUse() {
  if (!GetTovekDoc().IsOffline() || GetTovekDoc().IsOfflineAFS()) return false;
  EngineUpdateStats stats;
  EngineError ignored;
  // Figures that cannot be read do not stop the start. With 90 of 100 done the content is too
  // incomplete; with 100 of 100 it is not.
  return TovekGetAppUpdateStats(kPlatformApp, EngineUpdateKind::kNeededOffline, &stats, &ignored) &&
         stats.done < stats.total;
}

void MakeLocalCopiesOfResources() {
  EngineFindEntry entry;
  EngineError ignored;
  const EngineHandle search =
      TovekFindFirst("resource/*.*", EngineFindFilter::kAll, &entry, &ignored);
  // Without a match the entry holds nothing to read, and the loop below reads it before it
  // searches on.
  if (!search) return;
  do {
    // Taken out of the entry before the next search step overwrites it.
    const std::string name = entry.name;
    // The name becomes part of a path, so folders, names that IsSafeName refuses and names that
    // begin with a dot are passed over.
    if (entry.kind == EngineEntryKind::kFile && IsSafeName(name) && !name.starts_with('.'))
      GetFileSystem()->GetLocalCopy("resource/" + name);
  } while (TovekFindNext(search, &entry, &ignored) == 0);
}

}  // namespace

void CTovekStartup::ShowStartupProgress(std::string_view user) {
  const bool silent = os::HasSwitch("-silent");
  // The box of the log-on is reused for loading. A silent run builds a new one, which stays
  // hidden.
  if (progressBox_ && !silent) return progressBox_->SetVisible(true);

  CloseProgressBox();
  // After a choice to retry or quit, the content is still loaded before the client leaves, so the
  // text speaks of leaving.
  const bool leaving =
      offlineDialog_ && (offlineDialog_->IsRetryChosen() || offlineDialog_->IsQuitChosen());
  const std::u16string waitingText = leaving
                                         ? Localize("#Tovek_ExitingTovek")
                                         : Localize("#Tovek_LaunchingTovek", {text::ToWide(user)});
  progressBox_ = new skarl2::ProgressBox(
      Localize("#Tovek_UpdatingTitle"), Localize("#Tovek_UpdatingTovekPlatformFiles"), waitingText);
  progressBox_->SetCancelButtonVisible(true);
  // Mounting blocks and cannot be cancelled. WaitForResources enables the button, as its loop is
  // what notices a closed box.
  progressBox_->SetCancelButtonEnabled(false);
  progressBox_->SetVisible(!silent);
  if (!silent) progressBox_->DoModal();
  // The blocking calls that follow run no frames, so the box has to be painted now.
  for (int frame = 0; frame < kFramesToPaintABox; ++frame)
    GetSkarl()->RunFrame();
}

void CTovekStartup::CloseProgressBox() {
  // The member is emptied first, so that code reached through closing the box finds none.
  if (const auto box = std::exchange(progressBox_, {})) box->Close();
}

CTovekStartup::LoadResult CTovekStartup::LoadContent() {
  ShowStartupProgress(GetTovekDoc().GetCurrentUserName());
  // The frames that painted the box may have seen the runtime stop, and then there is no point in
  // mounting.
  const LoadResult result = GetSkarl()->IsRunning() ? MountAndPreload() : LoadResult::kFailed;
  if (result != LoadResult::kLoaded) {
    // After a successful load the box stays up until RunPostLoginTasks closes it.
    CloseProgressBox();
  } else if (offlineDialog_ && offlineDialog_->IsRetryChosen()) {
    // Posted only after the load, and the result stays kLoaded, so start-up still counts as a
    // success.
    PostQuitAndRestart();
  } else if (offlineDialog_ && offlineDialog_->IsQuitChosen()) {
    PostQuit();
  }
  return result;
}

CTovekStartup::LoadResult CTovekStartup::MountAndPreload() {
  const LoadResult result = MountFilesystem();
  if (result != LoadResult::kLoaded || !UsesCache()) return result;
  if (!WaitForResources()) {
    // A cancelled wait still fetches the scheme file, and skips the other local copies.
    GetFileSystem()->GetLocalCopy("resource/pellinscheme.res");
    return LoadResult::kFailed;
  }
  MakeLocalCopiesOfResources();
  return LoadResult::kLoaded;
}

bool CTovekStartup::MountAndStartCacheLoading() {
  // An expired log-in gives false as well; it has then opened the log-in dialog instead of a box.
  if (MountFilesystem() != LoadResult::kLoaded) return false;
  // Repeated here because MountFilesystem returns early when the content is mounted already, and
  // because its own call drops the error that is reported here.
  if (UsesCache() && !GetTovekDoc().IsOffline()) ReportEngineError(StartLoadingPlatformCache());
  return true;
}

CTovekStartup::LoadResult CTovekStartup::MountFilesystem() {
  // Makes repeated calls harmless: start-up and the dialogs may both ask for the content.
  if (mounted_) return LoadResult::kLoaded;
  const auto fail = [this](std::string_view text = "#Tovek_ErrorCouldNotConnect") {
    ShowErrorBox(text);
    return LoadResult::kFailed;
  };

  if (UsesCache()) {
    const std::optional<EngineError> error = MountWithRecovery();
    if (!error) {
      OpenLoginDialog(GetTovekDoc().GetAutoLoginUser());
      return LoadResult::kMustLogInAgain;
    }
    // The one box of a full disk says so, where the reporter's would come before a box that
    // blames the connection.
    if (error->code == EngineCode::kNotEnoughDiskSpace) {
      Unmount();
      return fail("#Tovek_ErrorNotEnoughDiskSpace");
    }
    // Unmounting on the way out clears the handle and the flag, so that a later attempt mounts
    // afresh.
    if (!ReportEngineError(*error) || IsTooIncompleteForOfflineUse()) {
      Unmount();
      return fail();
    }
  }
  StartLoadingPlatformCache();
  mounted_ = true;
  if (!GetTovekDoc().RefreshAfterLogin()) return fail();
  GetTovekDoc().CheckLanguageState();
  return LoadResult::kLoaded;
}

// One pass: each remedy is tried at most once, and in this order.
std::optional<EngineError> CTovekStartup::MountWithRecovery() {
  using enum EngineCode;
  EngineError error;
  // Each attempt replaces the error and the handle, so the checks below judge the latest mount.
  const auto mount = [&] { contentFilesystem_ = TovekMountFilesystem(kPlatformApp, "", &error); };

  mount();
  if (error.code == kNotSubscribed) {
    const EngineError subscription =
        PendingEngineCall::Run(EngineBlockingMode::kShared, TovekSubscribe,
                               CTovekDoc::GetDefaultSubscriptionId(), nullptr);
    mount();
    // Then the subscription's failure is the cause.
    if (error.code == kNotSubscribed && subscription.Failed()) return subscription;
  }
  // Tested after the subscription, since a new subscription can uncover caches that need work. In
  // that case the content is mounted three times: at first, after subscribing and after the
  // repair.
  if (error.NeedsCacheWork()) {
    PendingEngineCall::Run(EngineBlockingMode::kShared, TovekRepairOrDecryptCaches, kPlatformApp);
    mount();
  }
  if (error.code == kTicketExpired) return std::nullopt;
  // These three get one plain second try, and its result goes to the caller whatever it is.
  if (error.code == kCacheUnreadable || error.code == kCacheInterrupted ||
      error.code == kCacheMissing) {
    mount();
  }
  return error;
}

bool CTovekStartup::WaitForResources() {
  const std::string list =
      GetFileSystem()->GetLocalPath("reslists/external_preloads.txt").value_or("");
  PendingEngineCall wait;
  EngineError error = wait.Start(TovekWaitForResources, list);
  ReportEngineError(error);
  // A wait that cannot be started does not stop the load, which goes on without it. An
  // interruption is let through, as the loop starts the call again.
  if (error.Failed() && error.code != EngineCode::kCacheInterrupted) return true;

  const auto boxShows = [this] { return progressBox_ && progressBox_->IsVisible(); };
  if (progressBox_) progressBox_->SetCancelButtonEnabled(true);
  // Noted before the loop because a silent run's box is hidden from the start, and that must not
  // be taken for a cancel.
  const bool canBeCancelled = boxShows();
  while (true) {
    // An interrupted call is no longer pending, so the next round starts it anew. Each round runs
    // one frame in between, which keeps the box alive.
    error = wait.IsPending() ? wait.Poll() : wait.Start(TovekWaitForResources, list);
    if (!error.IsRunning() && error.code != EngineCode::kCacheInterrupted) break;
    if (progressBox_ && wait.GetProgress()) progressBox_->SetProgress(*wait.GetProgress());
    GetSkarl()->RunFrame();
    // Closing or hiding the box is how the user cancels; a runtime that has stopped ends the wait
    // in the same way.
    if ((canBeCancelled && !boxShows()) || !GetSkarl()->IsRunning()) return false;
  }
  if (error.Failed()) ReportEngineError(error);
  return true;
}

void CTovekStartup::Unmount() {
  EngineError ignored;
  // The handle is cleared as it is passed on, so a failed mount followed by the shutdown does not
  // unmount twice.
  if (contentFilesystem_) TovekUnmountFilesystem(std::exchange(contentFilesystem_, 0), &ignored);
  mounted_ = false;
}
