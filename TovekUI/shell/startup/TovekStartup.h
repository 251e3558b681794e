#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "Interfaces/Interface.h"
#include "TovekUI/shared/PendingEngineCall.h"
#include "TovekUI/shell/startup/HandedOverRequest.h"
#include "host/os/desktop/MessageWindow.h"
#include "host/os/processes/NamedMutex.h"
#include "skarl2/controls/core/PanelHandle.h"
#include "skarl2/controls/data/KeyValues.h"

class CBackupWizard;
class CForgotPasswordWizard;
class CTovekCacheWorkDialog;
class CTovekLoginDialog;
class CWelcomeToTovekDialog;
class CUseOfflineModeDialog;
struct NotificationEntry;

namespace skarl2 {
class ProgressBox;
}

enum class StartupState {
  kNotBegun = 0,
  kWaitingForLogOn = 1,
  kWelcomeWizard = 2,
  kLogInDialog = 3,
  kLoading = 4,
  kErrorBox = 5,
  kOfflineChoice = 6,
  kForgottenPassword = 7,
};

// Carries the client from a bare toolkit through the log-in to loaded content, and then serves the
// running client in each frame.
class CTovekStartup {
 public:
  // Held by a process that waits for the user interface.
  static constexpr std::string_view kWaitMutexName = "QuarnPlatformWaitMutex";

  // For the main loop, in this order.
  bool Initialize(std::span<const InterfaceFactory> factories);
  void BeginStartup();
  bool RunStartupFrame();  // True once start-up is over.
  bool DidStartupSucceed() const;
  void RunPostLoginTasks();
  bool RunFrame();  // As `TryResumeModules`.
  void Shutdown();  // Only the first call acts.
  bool IsEngineShutDown() const { return engineShutDown_; }

  // The windows of the log-in. With a user and a password the log-in starts at once.
  void OpenLoginDialog(std::string_view user = {}, std::string_view password = {});
  void OpenWelcomeWizard();
  void OpenCreateAccountWizard();
  void OpenForgotPasswordWizard();

  // Blocks until the client's content is mounted and its cache has begun to load. False, after a
  // box that says why, when the content could not be mounted.
  bool MountAndStartCacheLoading();

  void StartAccountRefresh();
  void WaitForAccountRefresh();

  // Repairs or decrypts an app's caches in the one cache-work dialog, which posts the command to
  // the target when it is done.
  void RunCacheWork(int appId, bool activate, bool decrypt, skarl2::Panel* target = nullptr,
                    skarl2::KeyValuesPtr command = nullptr);
  bool IsCacheWorkDialogVisible() const;
  void OpenBackupWizard(int appId);

  // Lending the user interface to another process.
  void SuspendModulesForGame();
  bool TryResumeModules();  // True when the modules are active afterwards.
  void ResumeModules();

  // Once the runtime has stopped, a second start finds no window and runs a client of its own.
  void StopTakingRequests();

  // True when a word of the text was acted on.
  bool DispatchCommandLine(std::string_view commandLine);
  // For an address that begins with "tovek://".
  void DispatchURL(std::string_view url);

 private:
  enum class LoadResult { kLoaded, kFailed, kMustLogInAgain };

  // Logging in.
  void LogOnRememberedUser();
  void PollLogOn();
  void BeginLoading();
  CWelcomeToTovekDialog& CreateWelcomeWizard();
  bool PollWelcomeWizard();  // As `RunStartupFrame`.
  void DeleteWelcomeWizard();
  void CloseStartupWindows();
  void ShowErrorBox(std::string_view text);

  // Loading.
  void ShowStartupProgress(std::string_view user);
  void CloseProgressBox();
  LoadResult LoadContent();
  LoadResult MountAndPreload();
  LoadResult MountFilesystem();
  std::optional<EngineError> MountWithRecovery();  // None when the log-in has expired.
  bool WaitForResources();                         // False when the user cancels.
  void Unmount();

  // Running.
  void HandleNotification(const NotificationEntry& entry);
  void HandleSubscriptionReceipt(int subscriptionId);
  void OnWindowMessage(const os::WindowMessage& message);
  void ServeRequest(const HandedOverRequest& request);
  void OpenFirstDialog();
  void PrepareCacheWork(int appId, bool decrypt);

  StartupState state_ = StartupState::kNotBegun;
  skarl2::HandleTo<CWelcomeToTovekDialog> welcomeWizard_;  // Ours to delete.
  skarl2::HandleTo<CForgotPasswordWizard> forgotPasswordWizard_;
  skarl2::HandleTo<CTovekLoginDialog> loginDialog_;
  skarl2::HandleTo<CUseOfflineModeDialog> offlineDialog_;
  skarl2::HandleTo<skarl2::ProgressBox> progressBox_;
  skarl2::PanelHandle errorBox_;
  skarl2::HandleTo<CTovekCacheWorkDialog> cacheWorkDialog_;
  skarl2::HandleTo<CBackupWizard> backupWizard_;

  bool loggedOn_ = false;  // The engine writes it, so it outlives `logOn_`.
  PendingEngineCall logOn_;
  PendingEngineCall accountRefresh_;
  EngineHandle contentFilesystem_ = 0;
  bool mounted_ = false;
  bool shutDown_ = false;
  bool engineShutDown_ = false;

  bool modulesActive_ = true;
  std::optional<os::NamedMutex> uiMutex_;
  std::optional<os::NamedMutex> waitMutex_;
  std::optional<os::MessageWindow> ipcWindow_;
  std::vector<HandedOverRequest> earlyRequests_;  // They wait for the log-in.
};

CTovekStartup& GetTovekStartup();
