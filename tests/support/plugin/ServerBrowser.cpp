// A small server browser. It knows the client only by its interfaces, and says on standard error
// what happens to it.

#include <cstdio>
#include <string>

#include "Interfaces/InterfaceRegistration.h"
#include "Interfaces/module/IAppInformation.h"
#include "Interfaces/module/IRunGameEngine.h"
#include "Interfaces/module/IServerBrowser.h"
#include "Interfaces/module/ISkarlModule.h"
#include "skarl2/controls/buttons/Button.h"
#include "skarl2/controls/windows/Frame.h"

namespace {

using namespace skarl2;

void Say(const std::string& event) {
  std::fprintf(stderr, "browser: %s\n", event.c_str());
}

// A window with one button, which starts a game through games_. It keeps only a reference, so the
// engine behind it must outlive the window.
class ServersDialog : public Frame {
 public:
  explicit ServersDialog(IRunGameEngine& games) : Frame(nullptr, "Servers"), games_(games) {
    SetTitle("Servers");
    SetSize(240, 120);
    auto* join = new Button(this, "JoinButton", "Join");
    join->SetBounds(24, 48, 192, 48);
    join->SetCommand("Join");
  }

 private:
  // skarl2::Frame:
  void OnCommand(std::string_view command) override {
    // Other commands go on to the frame, which would otherwise lose its own.
    if (command != "Join") return Frame::OnCommand(command);
    games_.RunGameByDir("nightshift", "+connect quay");
  }

  IRunGameEngine& games_;
};

// One object behind two interfaces. LinkModules makes the dialog, and Activate, GetMainPanel and
// SetParentPanel use it unchecked, so LinkModules has to succeed before they are called.
class ServerBrowser : public ISkarlModule, public IServerBrowser {
 public:
  // ISkarlModule:
  bool Initialize(std::span<const InterfaceFactory> factories) override {
    for (const char* version : {"AppInformation001", "TovekMonitor001", "SkarlModuleNews001",
                                "TovekUIGames001", "RunGameEngine005", "TovekUIStorefront001",
                                "SkarlModuleLoader003", "SkarlModuleSettings001"}) {
      // A missing interface is only reported; the toolkit's own initialization decides the result.
      if (!FindInterfaceInFactories(version, factories)) Say(std::string("lacks ") + version);
    }
    return InitToolkitInterfaces("ServerBrowser", factories);
  }

  bool LinkModules(std::span<const InterfaceFactory> modules) override {
    // The cast checks nothing, so the version text alone vouches for the type behind the pointer.
    auto* games =
        static_cast<IRunGameEngine*>(FindInterfaceInFactories(IRunGameEngine::kVersion, modules));
    const auto* apps =
        static_cast<IAppInformation*>(FindInterfaceInFactories(IAppInformation::kVersion, modules));
    // Leaves before the dialog exists, so IsReady stays false.
    if (!games || !apps) return false;
    for (int index = 0; index < apps->GetGameCount(); ++index) {
      const AppInformationEntry game = apps->GetGameInformation(index);
      if (game.hasServers && game.subscribed) Say("lists " + game.serverBrowserName);
    }
    dialog_ = new ServersDialog(*games);
    // Stays hidden until Activate.
    dialog_->SetVisible(false);
    return true;
  }

  bool Activate() override {
    dialog_->Activate();
    return true;
  }

  bool IsReady() const override { return static_cast<bool>(dialog_); }
  void Suspend() override { Say("is suspended"); }
  void Resume() override { Say("is resumed"); }
  void Shutdown() override { Say("is shut down"); }
  RuntimePanel GetMainPanel() const override { return dialog_->GetRuntimePanel(); }
  void SetParentPanel(RuntimePanel parent) override { dialog_->SetRuntimeParent(parent); }

  // IServerBrowser:
  void OnGamePreparing() override { Say("sees a launch"); }

 private:
  HandleTo<ServersDialog> dialog_;
};

ServerBrowser browser;

// The pointer leaves as void*, which forgets its class. The two bases lie at different addresses
// within the object, so each registration must cast to the very interface that its name promises;
// a bare &browser could reach the wrong base.
const InterfaceRegistration kModuleRegistration("ServerBrowserModule001", []() -> void* {
  return static_cast<ISkarlModule*>(&browser);
});
const InterfaceRegistration kBrowserRegistration(IServerBrowser::kVersion, []() -> void* {
  return static_cast<IServerBrowser*>(&browser);
});

}  // namespace

TOVEK_DEFINE_FACTORY()
