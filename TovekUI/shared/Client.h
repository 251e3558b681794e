#pragma once

#include <string_view>

#include "Interfaces/module/IServerBrowser.h"
#include "Interfaces/module/ISkarlModuleLoader.h"
#include "skarl2/controls/core/PanelHandle.h"
#include "skarl2/controls/data/KeyValues.h"

// What a dialog may ask of the client as a whole. The shell serves it from its start; the dialogs,
// the document and the error reporter reach the start-up, the modules and the root only through it.
class IClient {
 public:
  // The store and the games' own dialogs. An id that is no game opens nothing.
  virtual void OpenStorefront(int gameId) = 0;  // The packs page for 0.
  virtual void RefreshStorefront() = 0;
  // The launch text goes to the game when the wizard's last page starts it.
  virtual void RequestInstall(int appId, std::string_view launchText = {}) = 0;
  virtual void OpenInstallWizard(int appId) = 0;
  virtual void OpenPreloadDialog(int appId) = 0;
  virtual void OpenBackupWizard(int appId) = 0;
  virtual void ShowAppNews(int appId) = 0;
  // For an address that begins with "tovek://".
  virtual void DispatchURL(std::string_view url) = 0;

  // Repairs or decrypts an app's caches in the one cache-work dialog, which posts the command to
  // the target when it is done.
  virtual void RunCacheWork(int appId, bool activate, bool decrypt, skarl2::Panel* target = nullptr,
                            skarl2::KeyValuesPtr command = nullptr) = 0;
  virtual bool IsCacheWorkDialogVisible() const = 0;

  // The games list, and the module that owns it. While there is no list these do nothing.
  virtual void RefreshGamesList() = 0;
  virtual void ActivateGamesList() = 0;
  virtual bool LaunchApp(int appId, std::string_view launchText = {},
                         bool checkVideoDriver = true) = 0;
  virtual skarl2::RuntimePanel GetGamesPanel() const = 0;  // `kNoPanel` while there is none.
  virtual IServerBrowser* GetServerBrowser() const = 0;    // Null unless a module serves it.

  // The other modules, and the root dialog for a name that no module has.
  virtual ISkarlModuleLoader& GetModuleLoader() = 0;
  virtual void ActivateModuleOrRootDialog(std::string_view moduleName) = 0;
  // Gives the user interface to another process.
  virtual void SuspendModulesForGame() = 0;

  // The account.
  virtual void StartAccountRefresh() = 0;
  virtual void WaitForAccountRefresh() = 0;
  // Blocks until the client's content is mounted and its cache has begun to load. False, after a
  // box that says why, when the content could not be mounted.
  virtual bool MountAndStartCacheLoading() = 0;
  virtual void OpenCreateAccountWizard() = 0;
  virtual void OpenForgotPasswordWizard() = 0;
  // Asks for the password again, and then posts a copy of the command, if any, to the target.
  virtual void AskForPasswordAgain(skarl2::RuntimePanel target,
                                   const skarl2::KeyValues* command) = 0;

  // Each is refused, with a box, while a game runs. After the module loader's `RequestRestart`,
  // a quit restarts the client as well.
  virtual void Quit() = 0;
  virtual void QuitAndRestart() = 0;
  // True, after a box that says so, while a game runs.
  virtual bool RefuseWhileGameRuns() = 0;
  // True once the quit has shut the engine down. Nothing may call the engine afterwards: it would
  // start again, and read the whole catalogue, while the client ends.
  virtual bool IsEngineShutDown() const = 0;

 protected:
  ~IClient() = default;
};

// The shell's, from before the first dialog opens.
IClient& GetClient();
void SetClient(IClient& client);
