#pragma once

#include <optional>

#include "skarl2/controls/core/Panel.h"

namespace skarl2 {
class Menu;
}

// The "frame" of the message "SetNotifyIcon". Any other value counts as offline.
enum class TrayState { kNormal = 0, kWorking = 1, kOffline = 2 };

// The invisible root of the client's panels. It owns the tray icon and its menu, and it ends the
// main loop on "Quit" and its like.
class CPlatformMainPanel : public skarl2::Panel {
 public:
  CPlatformMainPanel();

  // Once the texts are loaded.
  void CreateContextMenu();

  // skarl2::Panel:
  const skarl2::ClassMessageMap& GetMessageMap() const override;

 private:
  // skarl2::Panel:
  void OnKillFocus() override { OnMenuClose(); }

  // The tray icon and its menu.
  void OnTaskbarRestart();
  void OnSetNotifyIcon(TrayState state);
  void OnNotifyIconMsg(std::string_view event);
  void OnCheckForOpenContextMenu();
  void OnPlatformModulesLoaded();
  void OnActivatePlatformModule(int index);
  void OnMenuClose();
  void ShowContextMenu(skarl2::Point at);
  void SetTrayIcon(std::string_view image, std::string_view tooltip);
  void RemoveTrayIcon();

  // Quitting.
  void OnQuit();
  void OnQuitRestart();
  void OnQuitLogOut();
  void OnExit();
  void OnWindowsEndSession();
  void StopRuntime();

  skarl2::Menu* contextMenu_ = nullptr;        // Owned by this panel.
  std::optional<skarl2::Point> pendingClick_;  // Opens the menu unless a double click follows.
  TrayState trayState_ = TrayState::kNormal;
  bool sessionEnded_ = false;
};
