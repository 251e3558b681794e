#pragma once

#include <array>
#include <string>
#include <vector>

#include "Interfaces/InterfaceRegistration.h"
#include "Interfaces/filesystem/IFileSystem.h"
#include "TovekUI/shared/RegistryValue.h"
#include "TovekUI/shell/login/TovekLoginDialog.h"
#include "TovekUI/shell/modules/ModuleLoader.h"
#include "TovekUI/shell/root/PlatformMainPanel.h"
#include "TovekUI/shell/root/Quit.h"
#include "TovekUI/shell/startup/TovekStartup.h"
#include "host/os/processes/CommandLine.h"
#include "tests/support/client/ClientTest.h"

namespace test {

// The client under its real root panel, on a machine where `ScriptedEngine::kUser` has an account.
// The test stands in for the main loop.
class ShellTest : public LoggedOutClientTest {
 protected:
  explicit ShellTest(Fonts fonts = Fonts::kFixedWidth) : LoggedOutClientTest(fonts) {
    auto* root = new CPlatformMainPanel;
    skarl2::GetSurface()->SetEmbeddedPanel(root->GetRuntimePanel());
    root->CreateContextMenu();
    startup.Initialize(factories);
    ClientValue("SurveyVersionToken").SetInt(2);  // Or the survey opens over the other windows.
  }

  // As after an earlier run.
  void RememberUser(bool withPassword) {
    engine.LogIn(ScriptedEngine::kUser, withPassword);
    GetTovekDoc().SetCurrentUser(ScriptedEngine::kUser, withPassword);
    EngineError ignored;
    TovekCleanup(&ignored);
    engine.ForgetCalls();
  }

  void Begin(std::vector<std::string> arguments = {}) {
    arguments.insert(arguments.begin(), "/opt/tovek/tovek");
    os::SetArguments(std::move(arguments));
    startup.BeginStartup();
    Settle();
  }

  // Runs start-up frames until the condition holds or start-up is over.
  bool RunStartupUntil(const std::function<bool()>& condition) {
    return WaitUntil([&] { return condition() || (over = over || startup.RunStartupFrame()); }) &&
           condition();
  }
  bool StartupSucceeds() {
    return RunStartupUntil([this] { return over; }) && startup.DidStartupSucceed();
  }
  // Presses OK in the next box and answers its text.
  std::string AnswerNextBox() {
    return RunStartupUntil([] { return ShownBox() != nullptr; }) ? AnswerBox() : "";
  }

  static CTovekLoginDialog* LoginDialog() { return ShownWindow<CTovekLoginDialog>(); }
  static void SubmitPassword(std::string_view password) {
    Fill(*LoginDialog(), "PasswordEdit", password);
    PressKey(skarl2::KeyCode::kEnter);
  }

  // Goes all the way to the running client.
  void Start(std::vector<std::string> arguments = {}) {
    RememberUser(/*withPassword=*/true);
    Begin(std::move(arguments));
    ASSERT_TRUE(StartupSucceeds());
    ASSERT_TRUE(GetModuleLoader().LoadModules(factories, /*includeAppEntries=*/true));
    PostToRootPanel(skarl2::MakeKeyValues("PlatformModulesLoaded"));
    startup.RunPostLoginTasks();
    Settle();
  }

  static bool IsRunning() {
    Settle();
    return skarl2::GetSkarl()->IsRunning();
  }

  const std::array<InterfaceFactory, 3> factories = {GetOwnFactory(), RuntimeFactory(),
                                                     FileSystemFactory()};
  CTovekStartup& startup = GetTovekStartup();
  bool over = false;
};

}  // namespace test
