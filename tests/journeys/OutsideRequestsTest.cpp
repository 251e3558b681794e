// The ways into the staged client from outside: links, switches, its hidden window and plug-ins.

#include <csignal>

#include "Interfaces/Text.h"
#include "Interfaces/module/ClientEntry.h"
#include "host/os/desktop/MessageWindow.h"
#include "host/os/processes/NamedMutex.h"
#include "tests/journeys/Journey.h"
#include "tests/support/network/Loopback.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using namespace desktop;
using testing::HasSubstr;

// Every test starts with an account logged in and two games installed. The engine that prepares
// this is local to the constructor, so it is gone before a test starts its client.
class OutsideRequestsTest : public JourneyTest {
 protected:
  OutsideRequestsTest() {
    ScriptedEngine engine;
    engine.LogIn();
    engine.Install(sample::kFreeGame);
    engine.Install(sample::kModHost);
  }

  // Runs a second client beside the one that is already up. It passes its arguments on and must
  // then end with 0, so a caller needs a running client that can take the request.
  static void HandOver(const Words& arguments) {
    EXPECT_EQ(Program(Tovek(arguments)).WaitForExit(), 0);
  }

  static void ExpectCleanExit(Program& client) {
    EXPECT_EQ(client.WaitForExit(), 0) << client.GetOutput();
  }
};

TEST_F(OutsideRequestsTest, EachLinkOpensItsWindow) {
  Program client(LoggingIn({"-silent", "-nocache"}));
  // Only when the icon shows is the client up, and only then does the absence of the library
  // window mean that "-silent" worked.
  AwaitWindow(kTrayIconTitle);
  EXPECT_FALSE(FindWindow(kLibraryTitle));

  const std::pair<std::string, std::string> links[] = {
      {"purchase/subscription6", "Buy Hoskar"},
      {"purchase/7", "Buy Skyward Freight"},
      {"install/90", "Install Hollow Workshop"},
      {"install/220", "Tovek Store"},
      {"install/230", "Pre-load"},
      {"preload/250", "Pre-load"},
      {"updatenews/10", "Tovek News"},
      {"backup/10", "Back up games"},
      {"backup/90", "Cannot back up yet"},
      {"store/40", "Tovek Store"},
      {"open/storefront", "Tovek Store"},
      {"open/monitor", "Downloads"},
      {"open/news", "Tovek News"},
      {"open/settings", "Settings"},
      {"open/main", kLibraryTitle},
  };
  for (const auto& [link, title] : links) {
    SCOPED_TRACE(link);
    HandOver({"tovek://" + link});
    AwaitWindow(title).Press({"alt+F4"});
    // Several links share a title, such as the three that open "Tovek Store". A window left open
    // would satisfy the wait for the next link.
    ASSERT_TRUE(Closes(title));
  }

  // The last link's library window has been closed, so the one awaited here can only come from
  // this message.
  os::PostToWindow(client_entry::kWindowClass, {.id = client_entry::kShowMainDialogMessage});
  AwaitWindow(kLibraryTitle);
  HandOver({"-shutdown"});
  ExpectCleanExit(client);
}

TEST_F(OutsideRequestsTest, AGameIsLaunchedByItsIdOrByAFileOfItsOwn) {
  const std::string program = ClientFolder() / "tovek";
  // Words that are easily spoilt on the way: a space, quotes, percent signs that could be decoded
  // or expanded, and an empty word at the end. The game must receive these six unchanged.
  const Words arguments = {"+map", "the quay", R"("a b")", "50%", "%22", ""};
  Words command = {"-applaunch", "10"};
  command.insert(command.end(), arguments.begin(), arguments.end());
  Program client(LoggingIn(command));
  EXPECT_EQ(PlayAndQuit(kGameTitle), arguments);

  HandOver({"-applaunch", "10", "-x"});
  EXPECT_EQ(PlayAndQuit(kGameTitle), Words({"-x"}));
  const std::string save = "Apps/lantern-tide/last.save";
  WriteFile(save, "");
  // The file lies in the game's own folder and is given by a relative path, but the game must
  // receive the absolute one.
  HandOver({save});
  EXPECT_EQ(PlayAndQuit(kGameTitle), Words({fs::absolute(save)}));
  // The client may collect an ended game a little later, so this is polled.
  EXPECT_TRUE(Eventually([&] { return CountZombiesOf(client.GetProcessId()) == 0; }));

  HandOver({"-terminate"});
  ExpectCleanExit(client);
  EXPECT_EQ(os::registry::GetString(Setting("TovekExe")), program);
  // The trailing backslash leaves the name of the value empty, which means the default value of
  // the key. For a program /a/tovek it holds "/a/tovek" "%1", both parts in quotes.
  EXPECT_EQ(os::registry::GetString(R"(HKEY_CLASSES_ROOT\tovek\Shell\Open\Command\)"),
            '"' + program + R"(" "%1")");
}

TEST_F(OutsideRequestsTest, AGameThatRunsIsNotStartedAgain) {
  Program client(LoggingIn({"tovek://run/10"}));
  const Window game = AwaitGame(kGameTitle);
  for (const char* link : {"tovek://run/10", "tovek://run/10;x"})
    HandOver({link});
  // Two requests came in while the game ran, yet one key press must leave no such dialog open.
  AwaitWindow("Cannot start the game").Press({"Return"});
  EXPECT_FALSE(FindWindow("Cannot start the game"));
  Quit(game, kGameTitle);

  HandOver({"-shutdown"});
  ExpectCleanExit(client);
  EXPECT_EQ(CountZombiesOf(client.GetProcessId()), 0);
}

TEST_F(OutsideRequestsTest, ARequestThatCannotBeHandedOverSaysWhatFailed) {
  Program client(LoggingIn({"-silent"}));
  AwaitWindow(kTrayIconTitle);
  // The disk is full, once the client's own writes of its log-in have ended.
  const auto fillTheDisk = [] {
    // Writes to /dev/full fail as on a full disk, and the link makes the settings' journal lead
    // there. It cannot be created while a journal exists, so it is tried again until the client's
    // own writes are over.
    std::error_code taken;
    EXPECT_TRUE(PollUntil([&] {
      fs::create_symlink("/dev/full", "registry.db-journal", taken);
      return !taken;
    })) << taken.message();
  };
  for (const Words& request : {Words{"tovek://run/10"}, {"-applaunch", "10"}}) {
    fillTheDisk();
    Program second(Tovek(request));
    ExpectFatalError(second, "could not be handed to it: the settings could not be written.");
    // The next call could not create its link while this one is there.
    fs::remove("registry.db-journal");
  }
  // A request to quit needs no room.
  fillTheDisk();
  HandOver({"-shutdown"});
  ExpectCleanExit(client);
}

// A client that hangs keeps its window, but never takes a request.
TEST_F(OutsideRequestsTest, ARequestThatIsNotTakenInTimeSaysSo) {
  // The test itself owns a window of the client's class whose handler does nothing, so a second
  // client finds it and waits for an answer in vain.
  const os::MessageWindow hanging(client_entry::kWindowClass, [](const os::WindowMessage&) {});
  for (const bool anotherWaits : {false, true}) {
    os::NamedMutex turn("TovekHandOverMutex");
    // Locks only in the second round. There the request cannot even get its turn, while in the
    // first it gets through to the window that does not answer. The mutex belongs to one round and
    // goes with it.
    ASSERT_TRUE(!anotherWaits || turn.TryLock());
    Program second(Tovek({"-shutdown"}));
    ExpectFatalError(second, anotherWaits ? "another request has been waiting for it"
                                          : "it has not answered for 5 seconds");
  }
}

// As one does that hangs in its start or its end.
TEST_F(OutsideRequestsTest, AClientThatNeitherOpensItsWindowNorEndsIsSaidToDoSo) {
  const std::string executable = fs::canonical(ClientFolder() / "tovek");
  // A running client is known by a mutex named after its resolved path in lower case. Holding it
  // without opening a window makes the test look like a client stuck in between.
  os::NamedMutex instance(text::ToLower(executable));
  ASSERT_TRUE(instance.TryLock());
  Program second(Tovek({"tovek://open/monitor"}));
  ExpectFatalError(second, "it has neither opened its window nor ended for 30 seconds");
}

TEST_F(OutsideRequestsTest, TheDriverSwitchesReachTheLaunch) {
  for (const auto& [name, title] : {std::pair("-drivernodx9", "Cannot start the game"),
                                    std::pair("-driveroutdated", "Video driver check")}) {
    Program client(LoggingIn({name, "tovek://run/10"}));
    AwaitWindow(title);
    // The dialog is still open, and the client must end with 0 all the same.
    client.Signal(SIGTERM);
    ExpectCleanExit(client);
  }
}

TEST_F(OutsideRequestsTest, AScriptDrivesTheFirstWindow) {
  WriteFile("testscripts/leave.txt", "WelcomeToTovekDialog Close");
  Program client(Tovek({"-script", "leave.txt"}));
  // Nobody asks this client to quit: closing its first window has to end it.
  ExpectCleanExit(client);
  EXPECT_THAT(ReadFile("trace.txt"), HasSubstr("WelcomeToTovekDialog Close"));
}

TEST_F(OutsideRequestsTest, APlugInOpensFromTheTrayMenuAndLaunchesAMod) {
  // The plug-in and the menu file go into a copy, so the client that other tests run stays as it
  // is.
  const fs::path folder = CopyClient();
  fs::copy_file(TOVEK_SAMPLE_PLUGIN, folder / "bin/Servers.so");
  // The menu names "servers.dll" while the file is "Servers.so", so the client has to find it
  // despite the different case and ending.
  WriteFile("Tovek/games/PlatformMenu.qdf", R"(Platform { Menu {
      Servers { dll "bin/servers.dll"  interface ServerBrowserModule001  MenuName Servers }
      Games { dll TovekUI.so  interface TovekUIGames001  MenuName Games } } })");
  Program client(LoggingIn({"-silent"}, folder));

  ChooseFromTrayMenu(MenuEnd::kFirstItem);
  AwaitWindow("Servers").Click({120, 72});
  EXPECT_EQ(PlayAndQuit("Ember Hollow"), Words({"-game", "nightshift", "+connect", "quay"}));

  ExitByTrayMenu();
  ExpectCleanExit(client);
  EXPECT_THAT(client.GetOutput(), Not(HasSubstr("browser: lacks")));
  // The pattern also fixes the order: the launch is seen before the plug-in is suspended, and that
  // comes before its shutdown.
  EXPECT_THAT(client.GetOutput(), testing::ContainsRegex("lists Ember Hollow.*sees a launch.*"
                                                         "is suspended.*is shut down"));
}

}  // namespace
}  // namespace test
