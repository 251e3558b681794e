#include "TovekUI/shell/root/PlatformMainPanel.h"

#include <utility>

#include "Interfaces/Text.h"
#include "TovekUI/document/TovekDoc.h"
#include "TovekUI/shared/BusyCursor.h"
#include "TovekUI/shared/EngineErrorReporter.h"
#include "TovekUI/shared/Messages.h"
#include "TovekUI/shared/PendingEngineCall.h"
#include "TovekUI/shared/RegistryValue.h"
#include "TovekUI/shell/modules/ModuleLoader.h"
#include "TovekUI/shell/root/Quit.h"
#include "TovekUI/shell/startup/TovekStartup.h"
#include "skarl2/controls/core/Messages.h"
#include "skarl2/controls/menus/Menu.h"
#include "skarl2/controls/menus/MenuPlacement.h"

using skarl2::GetSurface;
using skarl2::MakeKeyValues;

namespace {

constexpr std::string_view kNormalIcon = "Public/tovek_tray";
constexpr std::string_view kWorkingIcon = "Public/tovek_updating";
constexpr std::string_view kOfflineIcon = "Public/tovek_offline";

constexpr int kMenuMinimumWide = 144;

// How long a click on the tray icon waits for its second half.
constexpr float kDoubleClickSeconds = 0.5f;

}  // namespace

CPlatformMainPanel::CPlatformMainPanel() : Panel(nullptr, "PlatformMainPanel") {}

const skarl2::ClassMessageMap& CPlatformMainPanel::GetMessageMap() const {
  using Self = CPlatformMainPanel;
  static const auto& map = skarl2::DefineMessageMap(
      "CPlatformMainPanel", Panel::GetMessageMap(),
      {
          {skarl2::msg::kTaskbarRestart, &Self::OnTaskbarRestart},
          {skarl2::msg::kNotifyIconMsg, &Self::OnNotifyIconMsg, skarl2::key::kMsg},
          {"ActivatePlatformModule", &Self::OnActivatePlatformModule, "moduleIndex"},
          {tovek_msg::kPlatformModulesLoaded, &Self::OnPlatformModulesLoaded},
          {skarl2::msg::kMenuClose, &Self::OnMenuClose},
          {skarl2::msg::kQuit, &Self::OnQuit},
          {tovek_msg::kQuitRestart, &Self::OnQuitRestart},
          {tovek_msg::kQuitLogOut, &Self::OnQuitLogOut},
          {skarl2::msg::kExit, &Self::OnExit},
          {"CheckForOpenContextMenu", &Self::OnCheckForOpenContextMenu},
          {tovek_msg::kSetNotifyIcon, &Self::OnSetNotifyIcon, tovek_key::kFrame},
          {skarl2::msg::kWindowsEndSession, &Self::OnWindowsEndSession},
      });
  return map;
}

void CPlatformMainPanel::CreateContextMenu() {
  contextMenu_ = new skarl2::Menu(this, "ContextMenu");
  contextMenu_->SetMinimumWidth(kMenuMinimumWide);
  contextMenu_->SetVisible(false);
  contextMenu_->AddActionSignalTarget(this);
}

void CPlatformMainPanel::OnTaskbarRestart() {
  RemoveTrayIcon();
  SetTrayIcon(GetTovekDoc().IsOffline() ? kOfflineIcon : kNormalIcon, "Tovek");
}

void CPlatformMainPanel::OnSetNotifyIcon(TrayState state) {
  if (std::exchange(trayState_, state) == state) return;
  switch (state) {
    case TrayState::kNormal:
      return SetTrayIcon(kNormalIcon, "Tovek");
    case TrayState::kWorking:
      return SetTrayIcon(kWorkingIcon, "Tovek - working");
    default:
      return SetTrayIcon(kOfflineIcon, "Tovek - offline");
  }
}

void CPlatformMainPanel::SetTrayIcon(std::string_view image, std::string_view tooltip) {
  GetSurface()->SetNotifyIcon(GetRuntimePanel(), skarl2::GetSchemeManager()->GetIconImage(image),
                              GetRuntimePanel(), tooltip);
}

void CPlatformMainPanel::RemoveTrayIcon() {
  GetSurface()->SetNotifyIcon(GetRuntimePanel(), nullptr, skarl2::kNoPanel, {});
}

void CPlatformMainPanel::OnNotifyIconMsg(std::string_view event) {
  if (text::EqualsNoCase(event, skarl2::tray_event::kDoubleClick)) {
    GetModuleLoader().PostMessageToModules(*MakeKeyValues(tovek_msg::kNotifyTrayIconDblClicked));
    pendingClick_.reset();
  } else if (text::EqualsNoCase(event, "WM_LBUTTONDOWN")) {
    PostMessage(this, MakeKeyValues("CheckForOpenContextMenu"), kDoubleClickSeconds);
    pendingClick_ = skarl2::GetInput()->GetCursorPos();
  } else if (text::EqualsNoCase(event, skarl2::tray_event::kContextMenu)) {
    ShowContextMenu(skarl2::GetInput()->GetCursorPos());
    pendingClick_.reset();
  }
}

void CPlatformMainPanel::OnCheckForOpenContextMenu() {
  if (const auto click = std::exchange(pendingClick_, std::nullopt)) ShowContextMenu(*click);
}

void CPlatformMainPanel::ShowContextMenu(skarl2::Point at) {
  contextMenu_->SetVisible(true);
  GetSurface()->SetForegroundWindow(contextMenu_->GetRuntimePanel());
  GetSurface()->SetAsTopMost(contextMenu_->GetRuntimePanel(), true);
  PlaceMenuAt(*contextMenu_, at);
}

void CPlatformMainPanel::OnMenuClose() {
  if (contextMenu_) contextMenu_->SetVisible(false);
}

void CPlatformMainPanel::OnPlatformModulesLoaded() {
  contextMenu_->DeleteAllItems();
  OnTaskbarRestart();
  const CSkarlSystemModuleLoader& loader = GetModuleLoader();
  for (int index = 0; index < loader.GetModuleCount(); ++index) {
    if (loader.IsModuleHidden(index)) continue;
    contextMenu_->AddMenuItem(loader.GetModuleLabel(index),
                              MakeKeyValues("ActivatePlatformModule", "moduleIndex", index), this);
  }
  contextMenu_->AddMenuItem("Exit", "#Tovek_ExitTovek", MakeKeyValues(skarl2::msg::kExit), this);
}

void CPlatformMainPanel::OnActivatePlatformModule(int index) {
  GetModuleLoader().ActivateModule(index);
}

void CPlatformMainPanel::OnQuit() {
  if (!RefuseWhileGameRuns()) StopRuntime();
}

void CPlatformMainPanel::OnQuitRestart() {
  GetModuleLoader().RequestRestart();
  OnQuit();
}

void CPlatformMainPanel::OnQuitLogOut() {
  {
    const BusyCursor busy;
    ReportEngineError(PendingEngineCall::Run(EngineBlockingMode::kExclusive, TovekLogout));
  }
  OnQuit();
}

void CPlatformMainPanel::OnExit() {
  if (ClientValue("NoSavePersonalInfo").IsOn()) {
    OnQuitLogOut();
  } else {
    OnQuit();
  }
}

void CPlatformMainPanel::OnWindowsEndSession() {
  if (std::exchange(sessionEnded_, true)) return;
  OnQuit();
  GetTovekStartup().Shutdown();
  EngineError ignored;
  TovekShutdownEngine(&ignored);
  StopRuntime();
}

void CPlatformMainPanel::StopRuntime() {
  RemoveTrayIcon();
  SetVisible(false);
  skarl2::GetSkarl()->Stop();
}
