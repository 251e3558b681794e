// The staged client, run as a user runs it.

#include <gmock/gmock.h>

#include <csignal>
#include <filesystem>

#include "tests/journeys/Journey.h"
#include "tests/journeys/Marks.h"
#include "tests/support/network/Reports.h"
#include "tests/support/network/StatisticsServer.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using namespace desktop;
using testing::HasSubstr;

TEST_F(JourneyTest, FromTheLogInToAGameAndOut) {
  // The quotes must keep "two words" together, so the game gets two arguments and not three.
  os::registry::SetString(Setting(R"(Apps\10\LaunchOptions)"), R"(-windowed "two words")");
  const Words arguments = {"-windowed", "two words"};
  MarkImage("Catalogue/Icons/lantern-tide");
  Program client(Tovek());
  const Window login = AwaitWindow(kLoginTitle);
  login.Type("wrong");
  login.Press({"Return"});
  AwaitWindow("Cannot log in").Press({"Return"});
  // Until the box has gone, the keys meant for the log-in window could end up in it.
  ASSERT_TRUE(Closes("Cannot log in"));
  login.Type(ScriptedEngine::kPassword);
  login.Press({"Tab", "space", "Tab", "Return"});  // Remembering the password.

  const Window library = AwaitWindow(kLibraryTitle);
  library.DoubleClick(AwaitMark(library));
  EXPECT_EQ(PlayAndQuit(kGameTitle), arguments);

  // This second process only hands the link to the running client and ends with 0; the game then
  // starts from the first one.
  EXPECT_EQ(Program(Tovek({"tovek://run/10"})).WaitForExit(), 0);
  EXPECT_EQ(PlayAndQuit(kGameTitle), arguments);

  ExitByTrayMenu();
  EXPECT_EQ(client.WaitForExit(), 0) << client.GetOutput();
  EXPECT_THAT(ReadFile(HomeFolder() / ".local/share/applications/tovek.desktop"),
              HasSubstr("x-scheme-handler/tovek"));

  // The password was remembered above, so the library comes up with no log-in between.
  Program again(Tovek());
  AwaitWindow(kLibraryTitle);
  again.Signal(SIGTERM);
  EXPECT_EQ(again.WaitForExit(), 0) << again.GetOutput();
}

TEST_F(JourneyTest, WithoutNewsTheSurveyIsOfferedAndReachesTheConfiguredServer) {
  StatisticsServer server;
  WriteFile("Tovek.cfg", server.ConfigText() + "\nReportKey_Survey=OtherKey\n");
  // Undoes the fixture's 2 for the survey and turns both kinds of news off, so that no news window
  // comes up instead.
  for (const char* name : {"SurveyVersionToken", "NotifyAvailableGames", "NotifyMyGames"})
    os::registry::SetInteger(Setting(name), 0);
  Program client(LoggingIn());
  AwaitWindow("Hardware survey").Press({"Return", "Return", "Return"});
  // The report must have been enciphered with the key from Tovek.cfg, or this text would not come
  // out.
  EXPECT_THAT(DecipherReport(server.Receive().value(), 'g', "OtherKey"), HasSubstr("Oxbow Lumen"));
  server.Reply({'h'});
  // The client writes the token in its own process some time after the reply, so the test has to
  // poll.
  EXPECT_TRUE(
      Eventually([] { return os::registry::GetInteger(Setting("SurveyVersionToken")) == 2; }));
  client.Signal(SIGTERM);
  EXPECT_EQ(client.WaitForExit(), 0) << client.GetOutput();
}

TEST_F(JourneyTest, TheClientEndsCleanlyWhileTheDirectoryIsSilent) {
  DirectoryServer silent({.status = std::nullopt});
  WriteFile("Tovek.cfg",
            std::string(orrick::kDirectoryServerSetting) + '=' + silent.Address().ToString());
  Program client(LoggingIn({"tovek://run/10"}));
  // Signals only once a request has arrived, so that the client is caught waiting for an answer
  // that doesn't come.
  ASSERT_TRUE(Eventually([&] { return !silent.Received().empty(); }));
  client.Signal(SIGTERM);
  EXPECT_EQ(client.WaitForExit(), 0) << client.GetOutput();
  EXPECT_EQ(os::registry::GetInteger(Setting(R"(Apps\10\MFPStartTime)")), 0);
}

TEST_F(JourneyTest, TheNextStartHasTheChosenSkinAndLanguageAndCanBeOffline) {
  Program first(Tovek());
  const Window login = AwaitWindow(kLoginTitle);
  login.Type(ScriptedEngine::kPassword);
  login.Press({"Tab", "space", "Tab", "Return"});  // Remembering the password.
  AwaitWindow(kLibraryTitle);
  first.Signal(SIGTERM);
  ASSERT_EQ(first.WaitForExit(), 0) << first.GetOutput();

  // Written between the two runs, since the choice is to take effect at the next start.
  os::registry::SetString(Setting("Skin"), "Night");
  os::registry::SetString(Setting("Language"), "french");
  // The title Options stands only in the French file of the Night skin, so a window with that
  // title shows that both settings were followed.
  WriteFile("skins/Night/Public/tovekui_french.txt",
            "lang { Tokens { PellinUI_SettingsTitle Options } }");
  WriteFile("Catalogue/Service.qdf", "Service { Offline 1 }");
  Program second(Tovek({"tovek://open/settings"}));
  AwaitWindow("Offline mode").Press({"Return"});
  AwaitWindow("Options");
  second.Signal(SIGTERM);
  EXPECT_EQ(second.WaitForExit(), 0) << second.GetOutput();
}

TEST_F(JourneyTest, ARestartStartsAfreshAndWithoutTheArguments) {
  {
    // The block ends the engine before the client starts on the same data.
    ScriptedEngine engine;
    engine.LogIn(ScriptedEngine::kUser, /*remember=*/true);
    engine.Install(sample::kPlatform);
    engine.Configure("Offline", 1);
  }
  WriteFile("config/TovekAppData.qdf",
            "TovekAppData { RememberPassword 1  AutoLoginUser alice"
            "  alice { User alice  AccountCreated 1 } }");
  Program client(Tovek({"-silent"}));
  const Window choice = AwaitWindow("Offline mode");
  // Takes the Offline setting away while the box is open, so that the retry finds the service
  // reachable.
  fs::remove("Catalogue/Service.qdf");
  choice.Press({"Tab", "Return"});  // Retry.

  // Asks the process that owns the new window: -silent must not have been passed on. The signal
  // below still goes through the first Program object, which therefore has to cover the restarted
  // client too.
  EXPECT_THAT(AwaitWindow(kLibraryTitle).GetProcessArguments(), testing::IsEmpty());
  client.Signal(SIGTERM);
  EXPECT_EQ(client.WaitForExit(), 0) << client.GetOutput();
}

TEST_F(JourneyTest, DamagedSettingsDoNotKeepTheClientFromRunning) {
  for (const char* file : {"config/DialogConfig.qdf", "config/TovekAppData.qdf", "damage"})
    WriteFile(file, std::string(4096, '{'));
  // Puts the damaged file in the place of the database that the fixture has already filled.
  fs::rename("damage", "registry.db");
  Program client(LoggingIn());
  // Each box is written out before it shows, and the next one only once it has gone.
  const auto boxes = [&] {
    const std::string output = client.GetOutput();
    std::size_t count = 0;
    for (std::size_t at = output.find(kDamagedFileTitle); at != std::string::npos;
         at = output.find(kDamagedFileTitle, at + 1)) {
      ++count;
    }
    return count;
  };
  for (std::size_t box = 1; box <= 3; ++box) {
    // The three boxes share one title, so a wait for the window alone could find the box just
    // closed. The count in the output tells that the next one is really there.
    ASSERT_TRUE(Eventually([&] { return boxes() == box; })) << client.GetOutput();
    AwaitWindow(kDamagedFileTitle).Press({"Escape"});
  }
  AwaitWindow(kLibraryTitle);
  EXPECT_EQ(boxes(), 3u);
  for (const char* file : {"config/DialogConfig.qdf", "config/TovekAppData.qdf", "registry.db"}) {
    EXPECT_THAT(client.GetOutput(), HasSubstr(file + std::string(".damaged")));
    // The damaged content is set aside whole, all 4096 bytes of it, and not cut or rewritten.
    EXPECT_EQ(ReadFile(file + std::string(".damaged")).size(), 4096u) << file;
  }

  // One single argument, in spite of the quotes inside. The running client must take it as an
  // unknown link and not obey the -shutdown in it, which is why the library is looked for
  // afterwards.
  EXPECT_EQ(Program(Tovek({"tovek://nonsense\" -shutdown \""})).WaitForExit(), 0);
  EXPECT_TRUE(
      Eventually([&] { return client.GetOutput().find("know the link") != std::string::npos; }));
  EXPECT_TRUE(FindWindow(kLibraryTitle));

  // Switches count in capitals too, and this one ends the client that is already running.
  EXPECT_EQ(Program(Tovek({"-TERMINATE"})).WaitForExit(), 0);
  EXPECT_EQ(client.WaitForExit(), 0) << client.GetOutput();
}

TEST_F(JourneyTest, AMissingModuleIsAFatalError) {
  WriteFile("Tovek/games/PlatformMenu.qdf", "Platform { Menu { Lost { dll lost.dll } } }");
  Program client(LoggingIn());
  ExpectFatalError(client, "Failed to load platform modules");
}

TEST_F(JourneyTest, AMissingRuntimeIsAFatalError) {
  const fs::path copy = CopyClient();
  // Removed from a copy, as other tests use the staged folder. The message names the module with
  // .dll although the file is a .so.
  fs::remove(copy / "bin/skarl2.so");
  Program client(Tovek({}, copy));
  ExpectFatalError(client, "Could not load module 'bin/skarl2.dll'");
}

// Uses no fixture, since it needs no desktop. One round has an empty display name, the other a
// display number where no server is expected to listen.
TEST(LauncherTest, SaysWhenThereIsNoDisplay) {
  for (const char* display : {"DISPLAY=", "DISPLAY=:4711"}) {
    Program client({"env", "-u", "QT_QPA_PLATFORM", display, ClientFolder() / "tovek"});
    EXPECT_EQ(client.WaitForExit(), 1);
    EXPECT_THAT(client.GetOutput(), HasSubstr("no display"));
  }
}

}  // namespace
}  // namespace test
