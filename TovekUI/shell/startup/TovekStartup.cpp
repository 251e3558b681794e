// The start-up object's life, and the way through the log-in.

#include "TovekUI/shell/startup/TovekStartup.h"

#include <utility>

#include "Interfaces/debug/Debug.h"
#include "Interfaces/module/ClientEntry.h"
#include "TovekUI/accounts/creation/WelcomeToTovekDialog.h"
#include "TovekUI/accounts/recovery/ForgotPasswordWizard.h"
#include "TovekUI/document/TovekDoc.h"
#include "TovekUI/shared/EngineErrorReporter.h"
#include "TovekUI/shared/HtmlTemplate.h"
#include "TovekUI/shared/RegistryValue.h"
#include "TovekUI/shell/login/TovekLoginDialog.h"
#include "TovekUI/shell/login/UseOfflineModeDialog.h"
#include "TovekUI/shell/startup/Notifications.h"
#include "host/os/processes/CommandLine.h"
#include "skarl2/controls/scripts/TestScriptController.h"
#include "skarl2/controls/windows/MessageBox.h"

bool CTovekStartup::Initialize(std::span<const InterfaceFactory> factories) {
  uiMutex_.emplace("QuarnPlatformUIMutex").TryLock();
  waitMutex_.emplace(kWaitMutexName);
  const bool hasToolkit = skarl2::InitToolkitInterfaces("TovekUI", factories);
  if (hasToolkit &&
      !skarl2::GetLocalize()->AddFile(*skarl2::GetFileSystem(), "Public/tovekui_%language%.txt")) {
    return false;
  }
  // What an earlier run left. Cleared later, it could be a request that is being handed over.
  HandedOverRequest::Clear();
  // Opened last, when the leftovers are gone, because from here on other processes can find the
  // client and hand it requests.
  ipcWindow_.emplace(client_entry::kWindowClass,
                     [this](const os::WindowMessage& message) { OnWindowMessage(message); });
  return hasToolkit;
}

void CTovekStartup::BeginStartup() {
  CTovekDoc& doc = GetTovekDoc();
  // Must come before the stored flags are set to 0 below, which would otherwise wipe out what is
  // to be loaded.
  doc.LoadOfflineState();
  ClientValue("Offline").SetInt(0);
  ClientValue("OfflineAFS").SetInt(0);
  RemoveTemporaryPage();
  EngineError ignored;
  // The engine may call back from its own threads from now on. The callback touches nothing but
  // the notification queue, so it does not matter that the log-in has yet to happen.
  TovekSetNotificationCallback(PostNotification, &ignored);

  using client_entry::kLoginValueCount;
  const auto login = os::GetSwitchValues(client_entry::kLoginSwitch, kLoginValueCount);
  // Takes effect with both a user and a password. If either is absent or empty, the ordinary
  // choice below is made.
  if (login.size() == kLoginValueCount && !login.front().empty() && !login.back().empty())
    return OpenLoginDialog(login.front(), login.back());

  // An offline AFS run skips the wizard even on a first run, and otherwise a test script forces it
  // even on a later one.
  if (!doc.IsOfflineAFS() && (doc.IsFirstRun() || os::HasSwitch("-script"))) {
    OpenWelcomeWizard();
  } else {
    LogOnRememberedUser();
  }
  ClearErrorLogs();
  if (os::HasSwitch("-script")) {
    // The runtime deletes it when it shuts down.
    auto* controller = new skarl2::TestScriptController;
    controller->LoadScript(os::GetSwitchValue("-script").value_or(""));
  }
}

// Takes one step of the log-in in each frame. True says that start-up is over but not how it went:
// DidStartupSucceed works that out from the state left standing, so nothing may change the state
// in between.
bool CTovekStartup::RunStartupFrame() {
  switch (state_) {
    case StartupState::kWaitingForLogOn:
      PollLogOn();
      return false;
    case StartupState::kWelcomeWizard:
      return PollWelcomeWizard();
    case StartupState::kForgottenPassword:
      // A closed wizard leads back to the log-in, whether or not it was completed.
      if (!forgotPasswordWizard_ || !forgotPasswordWizard_->IsVisible())
        OpenLoginDialog(GetTovekDoc().GetAutoLoginUser());
      return false;
    case StartupState::kLogInDialog:
      // A dialog that is gone ends start-up just as one closed without a log-in does, and
      // DidStartupSucceed then answers false.
      if (!loginDialog_) return true;
      if (!loginDialog_->IsDone()) return false;
      if (!loginDialog_->IsLoggedIn()) return true;
      BeginLoading();
      return false;
    case StartupState::kLoading: {
      const LoadResult result = LoadContent();
      // An expired log-in must not touch the state: OpenLoginDialog has set it already, and
      // writing here would lose the dialog. A finished load leaves kLoading standing, which counts
      // as success.
      if (result == LoadResult::kFailed) state_ = StartupState::kErrorBox;
      return result == LoadResult::kLoaded;
    }
    case StartupState::kErrorBox:
      // Waits for the user to dismiss the box. A load that was cancelled puts up no box of its own
      // here, so start-up can then end in the next frame.
      return !errorBox_;
    case StartupState::kOfflineChoice:
      // Loading follows whatever was chosen; LoadContent acts on a choice to retry or quit once it
      // has finished.
      if (!offlineDialog_ || !offlineDialog_->IsVisible()) state_ = StartupState::kLoading;
      return false;
    default:
      return false;
  }
}

bool CTovekStartup::DidStartupSucceed() const {
  switch (state_) {
    case StartupState::kWaitingForLogOn:
      return loggedOn_;
    case StartupState::kWelcomeWizard:
      return welcomeWizard_ && welcomeWizard_->IsLoggedIn();
    case StartupState::kLogInDialog:
      return loginDialog_ && loginDialog_->IsLoggedIn();
    case StartupState::kLoading:
      // Start-up ends in this state only when the content was loaded, as a failure moves on to
      // kErrorBox.
      return true;
    case StartupState::kOfflineChoice:
    case StartupState::kForgottenPassword:
      return offlineDialog_ && !offlineDialog_->IsVisible();
    default:
      return false;
  }
}

void CTovekStartup::Shutdown() {
  if (std::exchange(shutDown_, true)) return;
  // The window goes first, so that no new request reaches a client that is being taken apart.
  StopTakingRequests();
  // Pending calls are stopped while the engine is still up, and before the content they may work
  // on is unmounted.
  logOn_.Abort();
  accountRefresh_.Abort();
  // Saved before the users are cleared below, so the clearing does not reach the stored state.
  GetTovekDoc().SaveStateIfChanged();
  Unmount();
  GetTovekDoc().ClearUsers();
  DeleteWelcomeWizard();
  EngineError error;
  TovekCleanup(&error);
  // Set whether or not the clean-up failed, since the engine is not to be called after it.
  engineShutDown_ = true;
  if (error.Failed()) LogEngineError(error);
}

void CTovekStartup::LogOnRememberedUser() {
  CTovekDoc& doc = GetTovekDoc();
  const std::string user = doc.GetAutoLoginUser();
  // Offline AFS needs neither a remembered password nor a user name, and goes straight to the
  // engine.
  if (!doc.IsOfflineAFS() && (!doc.IsPasswordRemembered() || user.empty()))
    return OpenLoginDialog(user);

  state_ = StartupState::kWaitingForLogOn;
  // Reset before the call begins, as a true left from an earlier attempt would pass for a log-on.
  loggedOn_ = false;
  ShowStartupProgress(user);
  logOn_.Start(TovekSetUser, user, &loggedOn_);  // A failure shows in the first poll.
}

void CTovekStartup::PollLogOn() {
  const EngineError error = logOn_.Poll();
  if (error.IsRunning()) return;
  CTovekDoc& doc = GetTovekDoc();
  // The call can succeed and still report that nobody is logged on, so both results count.
  if (error.Failed() || !loggedOn_) return OpenLoginDialog(doc.GetAutoLoginUser());
  // Comes before loading, which names the current user in its progress box.
  doc.SetCurrentUser(doc.GetAutoLoginUser(), doc.IsPasswordRemembered());
  BeginLoading();
}

void CTovekStartup::BeginLoading() {
  state_ = GetTovekDoc().IsOffline() ? StartupState::kOfflineChoice : StartupState::kLoading;
  if (state_ == StartupState::kLoading) return;
  // The box of the log-on is modal and would keep the user from the offline dialog.
  CloseStartupWindows();
  if (!offlineDialog_) offlineDialog_ = new CUseOfflineModeDialog(nullptr);
  if (offlineDialog_->IsVisible()) return;
  offlineDialog_->Activate();
  offlineDialog_->MoveToCenterOfScreen();
}

void CTovekStartup::OpenLoginDialog(std::string_view user, std::string_view password) {
  CloseStartupWindows();
  if (GetTovekDoc().IsOffline()) {
    ShowErrorBox("#Tovek_InOfflineModeButNeedToLogIn");
    state_ = StartupState::kErrorBox;
    return;
  }
  if (!loginDialog_) loginDialog_ = new CTovekLoginDialog;
  state_ = StartupState::kLogInDialog;
  loginDialog_->MoveToCenterOfScreen();
  loginDialog_->Activate();
  if (user.empty()) return;
  loginDialog_->SetUserName(user);
  // Starts the log-in at once, so the user name has to be in place already. A password without a
  // user is ignored.
  if (!password.empty()) loginDialog_->SetPasswordAndLogin(password);
}

void CTovekStartup::OpenWelcomeWizard() {
  CreateWelcomeWizard().RunFromIntro();
}

void CTovekStartup::OpenCreateAccountWizard() {
  CreateWelcomeWizard().RunFromCreateAccount();
}

// The wizard outlives its closing, so that its flags can be read.
CWelcomeToTovekDialog& CTovekStartup::CreateWelcomeWizard() {
  // Drops any earlier wizard together with its flags, which the next poll would otherwise take for
  // the new one's.
  DeleteWelcomeWizard();
  state_ = StartupState::kWelcomeWizard;
  welcomeWizard_ = new CWelcomeToTovekDialog;
  welcomeWizard_->SetAutoDelete(false);
  return *welcomeWizard_.Get();
}

bool CTovekStartup::PollWelcomeWizard() {
  if (!welcomeWizard_) return true;
  if (welcomeWizard_->IsLoginRequested()) {
    // This deletes the wizard and moves to another state, so the wizard is not looked at again in
    // this frame.
    OpenLoginDialog();
  } else if (welcomeWizard_->IsDone()) {
    if (!welcomeWizard_->IsLoggedIn()) return true;
    DeleteWelcomeWizard();
    state_ = StartupState::kLoading;
  }
  return false;
}

void CTovekStartup::DeleteWelcomeWizard() {
  if (!welcomeWizard_) return;
  welcomeWizard_->SetVisible(false);
  // Deletion is left to the runtime, while the handle is emptied at once so that a poll in between
  // does not find a dying wizard.
  welcomeWizard_->MarkForDeletion();
  welcomeWizard_ = {};
}

void CTovekStartup::OpenForgotPasswordWizard() {
  state_ = StartupState::kForgottenPassword;
  forgotPasswordWizard_ = new CForgotPasswordWizard("");
  forgotPasswordWizard_->Start();
}

void CTovekStartup::CloseStartupWindows() {
  DeleteWelcomeWizard();
  if (forgotPasswordWizard_ && forgotPasswordWizard_->IsVisible()) forgotPasswordWizard_->Close();
  CloseProgressBox();
}

void CTovekStartup::ShowErrorBox(std::string_view text) {
  auto* box = new skarl2::MessageBox("#Tovek_TovekErrorTitle", text);
  // The handle lets RunStartupFrame notice when the box has gone.
  errorBox_.SetPanel(box);
  box->DoModal();
}

CTovekStartup& GetTovekStartup() {
  static CTovekStartup startup;
  return startup;
}
