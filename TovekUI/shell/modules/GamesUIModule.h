#pragma once

#include <string_view>

#include "Interfaces/module/IRunGameEngine.h"
#include "Interfaces/module/IServerBrowser.h"
#include "Interfaces/module/ISkarlModule.h"
#include "skarl2/controls/core/PanelHandle.h"

class CGamesDialog;

// The module that owns the games dialog, and the rest of the client's way to that dialog. While
// there is no dialog, its operations do nothing and answer false.
class CTovekGamesUIModule : public ISkarlModule, public IRunGameEngine {
 public:
  static constexpr char kModuleVersion[] = "TovekUIGames001";

  CGamesDialog* GetGamesDialog() const;
  // Null unless a module serves it.
  IServerBrowser* GetServerBrowser() const { return serverBrowser_; }
  IRunGameEngine* GetRunGameEngine() const { return runGameEngine_; }

  void RefreshGamesList();
  bool LaunchApp(int appId, std::string_view launchText = {}, bool checkVideoDriver = true);
  // False when the path lies in no game's folder.
  bool LaunchAppByPath(std::string_view path, std::string_view launchText);
  void ShowDefaultDialog();
  void ShowMustRestartBox();
  // Only the client's own app gets a box.
  void ShowConnectionLostBox(int appId);

  // ISkarlModule:
  bool Initialize(std::span<const InterfaceFactory> factories) override;
  bool LinkModules(std::span<const InterfaceFactory> moduleFactories) override;
  bool Activate() override;
  bool IsReady() const override { return static_cast<bool>(gamesDialog_); }
  void Suspend() override {}
  void Resume() override;
  void Shutdown() override;
  skarl2::RuntimePanel GetMainPanel() const override { return gamesDialog_.GetRuntimePanel(); }
  void SetParentPanel(skarl2::RuntimePanel parent) override;

  // IRunGameEngine:
  bool RunGameByDir(std::string_view gameDir, std::string_view parameters) override;
  bool RunGameByDirForEngine(std::string_view gameDir, std::string_view parameters,
                             bool newerEngine) override;

 private:
  void ShowBoxWithCommand(std::string_view title, std::string_view text, std::string_view button,
                          std::string_view command);

  skarl2::PanelHandle gamesDialog_;
  IRunGameEngine* runGameEngine_ = nullptr;
  IServerBrowser* serverBrowser_ = nullptr;
};

CTovekGamesUIModule& GetGamesUIModule();
