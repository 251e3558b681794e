/*
 * Tests the dialog that start-up shows when the service is gone but a game is installed, and the
 * ways out of it: Enter, Retry, Quit and closing. The fixture scripts the engine before start-up
 * begins. Asks() then runs start-up up to the dialog, and the test answers it and lets start-up
 * finish.
 */
#include "TovekUI/shared/RegistryValue.h"
#include "TovekUI/shell/login/UseOfflineModeDialog.h"
#include "TovekUI/shell/modules/GamesUIModule.h"
#include "tests/support/client/ShellTest.h"

namespace test {
namespace {

class OfflineModeTest : public ShellTest {
 protected:
  OfflineModeTest() : ShellTest(Fonts::kReal) {}

  // On a machine that has one game, and then loses the service.
  void SetUp() override {
    engine.LogIn();
    engine.Install(CTovekDoc::GetPlatformAppId());
    engine.Install(sample::kFreeGame);
    RememberUser(/*withPassword=*/true);
    engine.Configure("Offline", 1);
  }

  static CUseOfflineModeDialog* Dialog() { return ShownWindow<CUseOfflineModeDialog>(); }
  // Leaves the dialog open and unanswered. The tests assert the result because they go on to
  // dereference Dialog(), which is null when no such window is shown.
  bool Asks() {
    Begin();
    const bool asks = RunStartupUntil([] { return Dialog() != nullptr; });
    Settle();
    return asks;
  }
};

TEST_F(OfflineModeTest, StartingOfflineLetsAnInstalledGameBePlayed) {
  ASSERT_TRUE(Asks());
  // Start-up stands still until the dialog is answered, and nothing has been mounted by then.
  EXPECT_FALSE(startup.RunStartupFrame());
  EXPECT_EQ(engine.CallCount(TovekMountFilesystem), 0);
  ExpectComplete(*Dialog(), "settings-offline");
  PressKey(skarl2::KeyCode::kEnter);
  ASSERT_TRUE(StartupSucceeds());
  EXPECT_TRUE(ClientValue("Offline").IsOn());

  // From here the test itself takes the steps that follow start-up, in order: the modules, the
  // post-login tasks, then the launch.
  ASSERT_TRUE(GetModuleLoader().LoadModules(factories, /*includeAppEntries=*/true));
  startup.RunPostLoginTasks();
  GetGamesUIModule().LaunchApp(sample::kFreeGame, {}, /*checkVideoDriver=*/false);
  EXPECT_TRUE(WaitUntil([this] { return engine.CallCount(TovekLaunchApp) == 1; }));
  EXPECT_TRUE(IsRunning());
}

// Start-up still has to succeed, although the client stops running right after it. The restart
// request is what tells this end from that of Quit.
TEST_F(OfflineModeTest, RetryLoadsAndThenRestarts) {
  ASSERT_TRUE(Asks());
  Click(*Dialog(), "RetryButton");
  ASSERT_TRUE(StartupSucceeds());
  EXPECT_FALSE(IsRunning());
  EXPECT_TRUE(GetModuleLoader().IsRestartRequested());
}

TEST_F(OfflineModeTest, QuitLoadsAndThenQuits) {
  ASSERT_TRUE(Asks());
  Click(*Dialog(), "QuitButton");
  ASSERT_TRUE(StartupSucceeds());
  EXPECT_FALSE(IsRunning());
  EXPECT_FALSE(GetModuleLoader().IsRestartRequested());
}

// The status is set before Asks(), since start-up picks the text by it. Closing counts as going
// on: the client runs, but "Offline" stays off, where Enter in the first test turns it on.
TEST_F(OfflineModeTest, TheFileSystemModeHasItsOwnTextAndClosingGoesOnWithoutTheValue) {
  engine.SetOfflineStatus(EngineOfflineStatus::kOfflineFileSystem);
  ASSERT_TRUE(Asks());
  EXPECT_EQ(Dialog()->GetControlString("InfoLabel"), TextOf("#TovekUI_OfflineMode_LocalFilesInfo"));
  ExpectComplete(*Dialog(), "settings-offline-files");
  Dialog()->Close();
  ASSERT_TRUE(StartupSucceeds());
  EXPECT_FALSE(ClientValue("Offline").IsOn());
  EXPECT_TRUE(IsRunning());
}

}  // namespace
}  // namespace test
