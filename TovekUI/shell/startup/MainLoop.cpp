#include "TovekUI/shell/startup/MainLoop.h"

#include "Interfaces/filesystem/IFileSystem.h"
#include "Interfaces/module/ClientEntry.h"
#include "TovekUI/shared/Messages.h"
#include "TovekUI/shared/RegistryValue.h"
#include "TovekUI/shared/statistics/UsageStatsReporter.h"
#include "TovekUI/shell/modules/ModuleLoader.h"
#include "TovekUI/shell/root/PlatformMainPanel.h"
#include "TovekUI/shell/root/Quit.h"
#include "TovekUI/shell/startup/TovekStartup.h"
#include "host/os/desktop/MessageBox.h"
#include "host/os/processes/Environment.h"

using skarl2::GetSkarl;
using skarl2::GetSurface;

namespace {

void AddSearchPaths(skarl2::IFileSystem& files) {
  files.AddSearchPath(".", "PLATFORM");
  const std::optional<std::string> installPath = os::GetEnvironment("TovekInstallPath");
  const std::string configFolder = installPath ? *installPath + "/config" : "config";
  files.CreateDirHierarchy(configFolder);
  files.AddSearchPath(configFolder, "CONFIG");
  const std::string skin = ClientValue("Skin").GetString().value_or("");
  if (!skin.empty()) files.AddSearchPath("skins/" + skin, "SKIN");
}

// False when the user has not logged in, or has quit meanwhile.
bool RunStartupPhase() {
  while (GetSkarl()->IsRunning() && !GetTovekStartup().RunStartupFrame())
    GetSkarl()->RunFrame();
  return GetSkarl()->IsRunning() && GetTovekStartup().DidStartupSucceed();
}

void RunModules(std::span<const InterfaceFactory> factories) {
  if (!GetModuleLoader().LoadModules(factories, /*includeAppEntries=*/true))
    return ShowFatalError("Fatal Error: Failed to load platform modules");

  PostToRootPanel(skarl2::MakeKeyValues(tovek_msg::kPlatformModulesLoaded));
  GetTovekStartup().RunPostLoginTasks();
  while (GetSkarl()->IsRunning()) {
    GetSkarl()->RunFrame();
    GetTovekStartup().RunFrame();
    GetUsageStatsReporter().RunFrame();
  }
  EndModules();
}

}  // namespace

bool InitPlatformToolkit(std::span<const InterfaceFactory> factories) {
  if (!skarl2::InitToolkitInterfaces("PLATFORM", factories)) return false;
  skarl2::IFileSystem& files = *skarl2::GetFileSystem();
  AddSearchPaths(files);
  skarl2::GetSystem()->SetUserConfigFile("DialogConfig.qdf", "CONFIG");

  auto* root = new CPlatformMainPanel;
  GetSurface()->SetEmbeddedPanel(root->GetRuntimePanel());
  skarl2::GetSchemeManager()->LoadSchemeFromFile("Resource/PellinScheme.res", "Platform");
  skarl2::GetLocalize()->AddFile(files, "Resource/platform_%language%.txt");
  skarl2::GetLocalize()->AddFile(files, "Resource/skarl_%language%.txt");
  GetSkarl()->Start();
  root->CreateContextMenu();
  return true;
}

void RunMainLoop(std::span<const InterfaceFactory> factories) {
  if (RunStartupPhase()) RunModules(factories);
  EndRuntime();
}

void EndModules() {
  GetTovekStartup().StopTakingRequests();
  GetUsageStatsReporter().StopAllTimers();
  GetModuleLoader().ShutdownModules();
}

void EndRuntime() {
  GetTovekStartup().StopTakingRequests();
  skarl2::Panel* root = skarl2::Panel::FromRuntimePanel(GetSurface()->GetRootPanel());
  GetSurface()->Shutdown();
  if (root) root->MarkForDeletion();
  GetSkarl()->Shutdown();
  GetModuleLoader().UnloadModules();
}

void ShowFatalError(std::string_view text) {
  os::ShowMessageBox({client_entry::kFatalBoxTitle, std::string(text)});
}
