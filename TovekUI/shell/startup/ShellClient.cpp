// The shell's side of what the dialogs may ask of the client. It keeps no state of its own, so that
// each of the singletons that it calls can be renewed alone.

#include "TovekUI/shared/Client.h"
#include "TovekUI/shell/dialogs/DialogManager.h"
#include "TovekUI/shell/modules/GamesUIModule.h"
#include "TovekUI/shell/modules/ModuleLoader.h"
#include "TovekUI/shell/news/ProductMarketingManager.h"
#include "TovekUI/shell/root/Quit.h"
#include "TovekUI/shell/startup/TovekStartup.h"

namespace {

// Looks the owning singleton up anew in each call, so a dialog that holds the client cannot end up
// with a stale pointer to a part of the shell.
class ShellClient final : public IClient {
 public:
  // Construction is the registration, so creating the one object below is all that connects the
  // dialogs to the shell.
  ShellClient() { SetClient(*this); }

  void OpenStorefront(int gameId) override { GetDialogManager().OpenStorefront(gameId); }
  void RefreshStorefront() override { GetDialogManager().RefreshStorefront(); }
  void RequestInstall(int appId, std::string_view launchText) override {
    GetDialogManager().RequestInstall(appId, launchText);
  }
  void OpenInstallWizard(int appId) override { GetDialogManager().OpenInstallWizard(appId); }
  void OpenPreloadDialog(int appId) override { GetDialogManager().OpenPreloadDialog(appId); }
  void OpenBackupWizard(int appId) override { GetTovekStartup().OpenBackupWizard(appId); }
  void ShowAppNews(int appId) override { GetProductMarketingManager().ShowAppPage(appId); }
  void DispatchURL(std::string_view url) override { GetTovekStartup().DispatchURL(url); }

  void RunCacheWork(int appId, bool activate, bool decrypt, skarl2::Panel* target,
                    skarl2::KeyValuesPtr command) override {
    // The command is moved on, so this layer keeps no hold on it once the call returns.
    GetTovekStartup().RunCacheWork(appId, activate, decrypt, target, std::move(command));
  }
  bool IsCacheWorkDialogVisible() const override {
    return GetTovekStartup().IsCacheWorkDialogVisible();
  }

  void RefreshGamesList() override { GetGamesUIModule().RefreshGamesList(); }
  void ActivateGamesList() override { GetGamesUIModule().Activate(); }
  bool LaunchApp(int appId, std::string_view launchText, bool checkVideoDriver) override {
    return GetGamesUIModule().LaunchApp(appId, launchText, checkVideoDriver);
  }
  skarl2::RuntimePanel GetGamesPanel() const override { return GetGamesUIModule().GetMainPanel(); }
  IServerBrowser* GetServerBrowser() const override {
    return GetGamesUIModule().GetServerBrowser();
  }

  // The leading colons are needed: inside the class the plain name finds this method, which would
  // then call itself without end.
  ISkarlModuleLoader& GetModuleLoader() override { return ::GetModuleLoader(); }
  void ActivateModuleOrRootDialog(std::string_view moduleName) override {
    // When the loader activates nothing under that name, the root dialog comes up instead, so the
    // request still shows the user a window.
    if (!::GetModuleLoader().ActivateModuleByName(moduleName))
      GetDialogManager().ActivateRootDialog();
  }
  void SuspendModulesForGame() override { GetTovekStartup().SuspendModulesForGame(); }

  void StartAccountRefresh() override { GetTovekStartup().StartAccountRefresh(); }
  void WaitForAccountRefresh() override { GetTovekStartup().WaitForAccountRefresh(); }
  bool MountAndStartCacheLoading() override {
    return GetTovekStartup().MountAndStartCacheLoading();
  }
  void OpenCreateAccountWizard() override { GetTovekStartup().OpenCreateAccountWizard(); }
  void OpenForgotPasswordWizard() override { GetTovekStartup().OpenForgotPasswordWizard(); }
  void AskForPasswordAgain(skarl2::RuntimePanel target, const skarl2::KeyValues* command) override {
    GetDialogManager().AskForPasswordAgain(target, command);
  }

  void Quit() override { PostQuit(); }
  void QuitAndRestart() override { PostQuitAndRestart(); }
  // Qualified for the same reason as the module loader above: the plain name would recurse.
  bool RefuseWhileGameRuns() override { return ::RefuseWhileGameRuns(); }
  // Turns true late in the shutdown, after the engine's clean-up call has returned. While the
  // shutdown is still saving and unmounting, the answer is false.
  bool IsEngineShutDown() const override { return GetTovekStartup().IsEngineShutDown(); }
};

// Built with the library's static objects, so the client is registered before the exported entry
// point runs. The constructor calls none of the shell's singletons, which are first reached when a
// method is called.
ShellClient client;

}  // namespace
