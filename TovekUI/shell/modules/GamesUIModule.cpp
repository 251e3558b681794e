#include "TovekUI/shell/modules/GamesUIModule.h"

#include "Interfaces/InterfaceRegistration.h"
#include "Interfaces/Text.h"
#include "TovekUI/document/TovekDoc.h"
#include "TovekUI/games/library/GamesDialog.h"
#include "TovekUI/shared/Messages.h"
#include "TovekUI/shared/SafeNames.h"
#include "skarl2/controls/windows/MessageBox.h"

namespace {

const InterfaceRegistration kModuleRegistration(CTovekGamesUIModule::kModuleVersion, []() -> void* {
  return static_cast<ISkarlModule*>(&GetGamesUIModule());
});

const InterfaceRegistration kRunGameRegistration(IRunGameEngine::kVersion, []() -> void* {
  return static_cast<IRunGameEngine*>(&GetGamesUIModule());
});

// The game that runs an engine's mods, and the game folder that it runs without being told.
struct ModHost {
  int appId;
  std::string_view ownGameDir;
};

constexpr ModHost kModHost = {CTovekDoc::GetModHostAppId(), "quarn"};
constexpr ModHost kNewEngineModHost = {CTovekDoc::GetNewEngineModHostAppId(), "brn2"};

template <typename Interface>
Interface* FindInterface(std::span<const InterfaceFactory> factories) {
  return static_cast<Interface*>(skarl2::FindInterfaceInFactories(Interface::kVersion, factories));
}

}  // namespace

bool CTovekGamesUIModule::Initialize(std::span<const InterfaceFactory> factories) {
  return skarl2::InitToolkitInterfaces("TovekUI", factories);
}

bool CTovekGamesUIModule::LinkModules(std::span<const InterfaceFactory> moduleFactories) {
  serverBrowser_ = FindInterface<IServerBrowser>(moduleFactories);
  runGameEngine_ = FindInterface<IRunGameEngine>(moduleFactories);
  if (!runGameEngine_) runGameEngine_ = this;

  auto* dialog = new CGamesDialog(nullptr);
  dialog->SetVisible(false);
  gamesDialog_.SetPanel(dialog);
  return true;
}

bool CTovekGamesUIModule::Activate() {
  if (!IsReady()) return false;
  GetGamesDialog()->UpdateGamesList();
  GetGamesDialog()->Activate();
  return true;
}

void CTovekGamesUIModule::Resume() {
  GetTovekDoc().RefreshAfterLogin();
}

void CTovekGamesUIModule::Shutdown() {
  if (IsReady()) GetGamesDialog()->Close();
}

void CTovekGamesUIModule::SetParentPanel(skarl2::RuntimePanel parent) {
  if (IsReady()) GetGamesDialog()->SetRuntimeParent(parent);
}

CGamesDialog* CTovekGamesUIModule::GetGamesDialog() const {
  return static_cast<CGamesDialog*>(gamesDialog_.GetPanel());
}

void CTovekGamesUIModule::RefreshGamesList() {
  CGamesDialog* dialog = GetGamesDialog();
  if (!dialog) return;
  dialog->ReadGamesList();
  dialog->InvalidateLayout();
  dialog->Repaint();
}

bool CTovekGamesUIModule::LaunchApp(int appId, std::string_view launchText, bool checkVideoDriver) {
  if (!IsReady()) return false;
  GetGamesDialog()->LaunchGame(appId, launchText, checkVideoDriver);
  return true;
}

bool CTovekGamesUIModule::LaunchAppByPath(std::string_view path, std::string_view launchText) {
  return IsReady() && GetGamesDialog()->LaunchGameByPath(path, launchText);
}

bool CTovekGamesUIModule::RunGameByDir(std::string_view gameDir, std::string_view parameters) {
  return RunGameByDirForEngine(gameDir, parameters, /*newerEngine=*/false);
}

bool CTovekGamesUIModule::RunGameByDirForEngine(std::string_view gameDir,
                                                std::string_view parameters, bool newerEngine) {
  const ModHost& host = newerEngine ? kNewEngineModHost : kModHost;
  int appId = GetTovekDoc().FindGameByDir(gameDir, newerEngine);
  if (!GetTovekDoc().IsGame(appId)) appId = host.appId;
  if (appId != host.appId || text::EqualsNoCase(gameDir, host.ownGameDir))
    return LaunchApp(appId, parameters);

  const std::optional<std::string> modArguments = MakeModArguments(gameDir);
  return modArguments && LaunchApp(appId, *modArguments + ' ' + std::string(parameters));
}

void CTovekGamesUIModule::ShowDefaultDialog() {
  if (IsReady()) GetGamesDialog()->OnNotifyTrayIconDblClicked();
}

void CTovekGamesUIModule::ShowMustRestartBox() {
  ShowBoxWithCommand("#Tovek_MustRestart_Title", "#Tovek_MustRestart_Info",
                     "#Tovek_MustRestart_Button", tovek_msg::kRestartTovek);
}

void CTovekGamesUIModule::ShowConnectionLostBox(int appId) {
  if (appId != CTovekDoc::GetPlatformAppId()) return;
  ShowBoxWithCommand("#Tovek_CSConnectionLost_Title", "#Tovek_CSConnectionLost_Info",
                     "#Tovek_CSConnectionLost_Button", tovek_msg::kExitTovek);
}

void CTovekGamesUIModule::ShowBoxWithCommand(std::string_view title, std::string_view text,
                                             std::string_view button, std::string_view command) {
  if (!IsReady()) return;
  auto* box = new skarl2::MessageBox(title, text);
  box->AddActionSignalTarget(GetGamesDialog());
  box->SetOKButtonText(button);
  box->SetCommand(skarl2::MakeKeyValues(command));
  box->ShowOver();
}

CTovekGamesUIModule& GetGamesUIModule() {
  static CTovekGamesUIModule module;
  return module;
}
