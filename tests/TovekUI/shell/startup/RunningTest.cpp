/*
 * Tests a client from its command line through log-in, the frame loop and the tray icon to its
 * shutdown. A scripted engine stands behind it: tests hold, fail or replace engine calls and then
 * read back which were made. Start brings the client up, and later requests reach it through
 * registry values and a window message, as another process sends them. Input and messages are
 * queued, so a check has to come after Settle, Wait or a frame has let the client work through
 * them. ShutdownTest runs one scenario over two ways to quit, and ModuleListTest loads module
 * lists without a full start.
 */
#include <algorithm>
#include <filesystem>
#include <ranges>

#include "Interfaces/module/ClientEntry.h"
#include "TovekUI/games/library/GamesDialog.h"
#include "TovekUI/shared/Client.h"
#include "TovekUI/shared/RegistryValue.h"
#include "TovekUI/shell/modules/GamesUIModule.h"
#include "TovekUI/shell/monitor/MonitorUIModule.h"
#include "TovekUI/shell/root/NotifyTrayHintDialog.h"
#include "TovekUI/shell/root/TovekRootDialog.h"
#include "TovekUI/shell/startup/MainLoop.h"
#include "host/os/files/Folders.h"
#include "host/os/processes/CommandLine.h"
#include "host/os/store/Registry.h"
#include "skarl2/controls/menus/Menu.h"
#include "tests/support/client/ShellTest.h"

namespace test {
namespace {

using namespace sample;
using namespace skarl2;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class RunningTest : public ShellTest {
 protected:
  // The launches below rely on both games being installed before the client starts. In the
  // expected strings kFreeGame is app 10 and kModHost is app 70.
  void SetUp() override {
    engine.LogIn();
    engine.Install(kFreeGame);
    engine.Install(kModHost);
  }

  // The launch that has been asked for, as "app, option, arguments".
  std::string AwaitLaunch() {
    // Waits for the engine call first and then for the windows to go, so a box left open makes the
    // wait fail and the result empty. Forgetting the calls afterwards lets the next wait begin
    // from zero, but it also resets the counts of other engine calls.
    const bool launched = WaitUntil([this] { return engine.CallCount(TovekLaunchApp) > 0; }) &&
                          WaitUntil([] { return ShownWindows().empty(); });
    const std::string launch = launched ? engine.Calls(TovekLaunchApp).back() : "";
    engine.ForgetCalls();
    return launch;
  }

  // Plays the part of the other client. The message carries nothing but its id, so both registry
  // values must be written before it is posted. The path is written even when empty, which clears
  // one left by an earlier request.
  static void HandOver(std::string_view commandLine, std::string_view path = {}) {
    os::registry::SetString(client_entry::kRequestAppPath, path);
    os::registry::SetString(client_entry::kRequestCommandLine, commandLine);
    os::PostToWindow(client_entry::kWindowClass, {.id = client_entry::kLaunchRequestMessage});
    Settle();
  }

  static void ClickTray(std::string_view event) {
    Automation().ClickTrayIcon(event);
    Settle();
  }

  void PretendAGameRuns() {
    engine.Replace(TovekNumAppsRunning, [](EngineError*) { return 2; });
  }
};

TEST_F(RunningTest, AGameIsGivenTheWholeRequestWithoutTheLogInWords) {
  // The expected launch shows what becomes of each word: -login goes together with the two words
  // after it, a word with a space is put in quotes, a quote mark turns into %22, and the empty
  // word survives as a pair of quotes.
  Start({"-applaunch", "10", "a b", "-login", ScriptedEngine::kUser, ScriptedEngine::kPassword,
         R"("q")", "50%", ""});
  EXPECT_EQ(AwaitLaunch(), R"(10, 0, /opt/tovek/tovek -applaunch 10 "a b" %22q%22 50% "")");

  // Here -shutdown stands where the password belongs, so it must not be obeyed as an option.
  EXPECT_FALSE(startup.DispatchCommandLine("-login bob -shutdown"));
  EXPECT_TRUE(IsRunning());
}

TEST_F(RunningTest, AnotherClientHandsItsRequestOver) {
  Start({"-silent"});
  // The scheme and the action are in capitals and the link ends in a slash, and it still starts
  // app 10, with no arguments.
  HandOver("tovek TOVEK://Run/10/");
  EXPECT_EQ(AwaitLaunch(), "10, 0, ");
  // The request is emptied once it is taken, which tells the sender that it was received.
  EXPECT_EQ(os::registry::GetString(client_entry::kRequestCommandLine), "");

  // Without a link or -applaunch the game is found by the folder that is handed over, here that of
  // app 70. The log-in words are dropped and only -x is passed on.
  HandOver("-x -login bob secret", Game(kModHost).GetAppDir());
  EXPECT_EQ(AwaitLaunch(), "70, 0, -x");

  // Near misses of a valid link. The last number is 2^32 + 10, which would turn into app 10 if it
  // were cut to 32 bits.
  for (const char* badLink : {"tovek://", "tovek://run/999", "tovek://run/x", "tovek://open/x",
                              "tovek://run/10;x", "tovek://run/10%00x", "tovek://run/10//",
                              "tovek://run/+10", "tovek://run/-10", "tovek://run/4294967306"})
    HandOver(badLink);
  EXPECT_THAT(ShownWindows(), ElementsAre());
  // Counted since the last AwaitLaunch, which cleared the calls of the two launches above.
  EXPECT_EQ(engine.CallCount(TovekWaitForAppReadyToLaunch), 0);

  HandOver("tovek://open/games");
  EXPECT_NE(ShownWindow<CGamesDialog>(), nullptr);
  HandOver("tovek");
  EXPECT_NE(ShownWindow<CTovekRootDialog>(), nullptr);
  // Quitting comes before any search for a game, so a path that belongs to none does not matter.
  HandOver("-shutdown", "/no/game");
  EXPECT_FALSE(IsRunning());
}

TEST_F(RunningTest, ARequestThatComesBeforeTheLogInWaitsForIt) {
  HandOver("tovek tovek://purchase/999");
  // This overwrites the registry values of the request before it. Both are answered below, so the
  // first must have been taken out and kept before the log-in.
  HandOver("tovek -applaunch 10");
  EXPECT_THAT(ShownWindows(), ElementsAre());

  Start({"-silent"});
  // The requests are served in the order they came. The box has to be answered before AwaitLaunch,
  // which waits until no window is shown.
  EXPECT_EQ(AnswerBox(), "Specified subscription is invalid.");
  EXPECT_EQ(AwaitLaunch(), "10, 0, tovek -applaunch 10");
}

TEST_F(RunningTest, TheProgramsOwnPathIsNoFileOfAGame) {
  const std::string program = os::ExecutablePath();
  // With "/" as the game's folder any absolute path lies inside it, the client's own included.
  engine.ChangeApps([](EngineAppSummary& app) {
    if (app.id == kFreeGame) app.folder = "/";
  });
  Start({"-silent"});
  // The first word is the program itself and names no game. The same path as a second word counts
  // as a file of the game and launches it, with both words as arguments.
  EXPECT_FALSE(startup.DispatchCommandLine(os::JoinCommandLine(std::vector{program})));
  EXPECT_TRUE(startup.DispatchCommandLine(os::JoinCommandLine(std::vector{program, program})));
  EXPECT_EQ(AwaitLaunch(), "10, 0, " + program + ' ' + program);
}

// The post-log-in tasks leave alone a request that waits to be read.
TEST_F(RunningTest, ARequestThatArrivesAsTheLogInEndsIsServed) {
  RememberUser(/*withPassword=*/true);
  // Goes through the start step by step, so that the request can be placed between the loading of
  // the modules and the post-log-in tasks.
  Begin({"-silent"});
  ASSERT_TRUE(StartupSucceeds());
  ASSERT_TRUE(GetModuleLoader().LoadModules(factories, /*includeAppEntries=*/true));
  os::registry::SetString(client_entry::kRequestAppPath, "");
  os::registry::SetString(client_entry::kRequestCommandLine, "tovek -applaunch 10");
  // Posted without HandOver, whose Settle would let the client read the request before the tasks
  // run.
  os::PostToWindow(client_entry::kWindowClass, {.id = client_entry::kLaunchRequestMessage});
  startup.RunPostLoginTasks();
  EXPECT_EQ(AwaitLaunch(), "10, 0, tovek -applaunch 10");
}

TEST_F(RunningTest, ARequestToQuitNeedsNoLogIn) {
  // The client has not been started here, and the option is recognised in capitals too.
  HandOver("tovek -SHUTDOWN");
  EXPECT_FALSE(IsRunning());
}

// The sender sees the window go with its request still there, and starts a client of its own.
TEST_F(RunningTest, AClientThatIsEndingTakesNoRequest) {
  Start({"-silent"});
  // The handle has to be fetched while the window is open, since it is used after the quit to ask
  // whether the window is gone.
  const auto window = os::FindOpenWindow(client_entry::kWindowClass);
  ASSERT_TRUE(window);
  PostQuit();
  ASSERT_FALSE(IsRunning());
  HandOver("tovek tovek://open/monitor");
  EXPECT_FALSE(os::IsWindowOpen(*window));
  EXPECT_EQ(os::registry::GetString(client_entry::kRequestCommandLine),
            "tovek tovek://open/monitor");
  EXPECT_THAT(ShownWindows(), ElementsAre());
}

// As a sender does when the disk has no room for the request.
TEST_F(RunningTest, ARequestToQuitNeedsNoWords) {
  Start({"-silent"});
  // The message id alone asks for the end, and nothing is written to the registry.
  os::PostToWindow(client_entry::kWindowClass, {.id = os::kShutdownPlatformMessage});
  EXPECT_FALSE(IsRunning());
}

TEST_F(RunningTest, ARateThatWasNeverChosenIsAskedFor) {
  // A rate is stored, but SetRate is not, and it is the missing SetRate that brings up the
  // question.
  ClientValue("Rate").SetString("1500");
  Start();
  EXPECT_EQ(ShownBox()->GetText(), TextOf("#Tovek_InternetSpeed_Text"));
  ShownBox()->Close();

  ClientValue("SetRate").SetInt(5000);
  ClientValue("TovekDefaultDialog").SetString("#app_games");
  // Runs the tasks a second time in the same session. With SetRate stored there is no box, and the
  // chosen default window opens instead.
  startup.RunPostLoginTasks();
  EXPECT_EQ(ShownBox(), nullptr);
  EXPECT_NE(ShownWindow<CGamesDialog>(), nullptr);
}

TEST_F(RunningTest, AnotherModuleRunsGamesAndModsByFolder) {
  // Fetched through the factory by its version name, the way another module gets at it.
  auto& runner = *static_cast<IRunGameEngine*>(GetOwnFactory()(IRunGameEngine::kVersion, nullptr));
  // Before the client has started, even a folder that is accepted further down is refused.
  EXPECT_FALSE(runner.RunGameByDir("quarn", ""));
  Start({"-silent"});

  // A mod's folder is launched through app 70 with -game, in quotes if it has a space. The host's
  // own folder needs no -game, and its capitals make no difference.
  const std::array<std::array<const char*, 2>, 3> launches = {{
      {"mymod", "70, 0, -game mymod +map x"},
      {"my mod", "70, 0, -game \"my mod\" +map x"},
      {"QUARN", "70, 0, +map x"},
  }};
  for (const auto& [folder, launch] : launches) {
    EXPECT_TRUE(runner.RunGameByDir(folder, "+map x"));
    EXPECT_EQ(AwaitLaunch(), launch);
  }
  // A quote mark, a step to the parent folder, a backslash and an empty name are each refused, as
  // none is a plain folder name.
  for (const char* folder : {"a\" -evil \"", "../a", "a\\b", ""})
    EXPECT_FALSE(runner.RunGameByDir(folder, "")) << folder;
}

TEST_F(RunningTest, NotificationsAreHandledInTheFrame) {
  Start({"-silent"});
  engine.Own(kPaidGame);
  engine.Notify(EngineNotification::kAppsChanged);
  engine.Notify(EngineNotification::kConnectionLost, kFreeGame);
  engine.Notify(EngineNotification::kMustRestart);
  // Notify only queues. The new subscription stays unknown to the client until the next frame.
  EXPECT_FALSE(Game(kPaidGame).IsSubscribed());

  startup.RunFrame();
  EXPECT_TRUE(Game(kPaidGame).IsSubscribed());
  EXPECT_EQ(AnswerBox(), TextOf("#Tovek_MustRestart_Info"));
  // Three notifications were queued and one box was answered, so the lost connection brought up
  // none of its own.
  EXPECT_EQ(ShownBox(), nullptr);
  EXPECT_TRUE(GetModuleLoader().IsRestartRequested());
  EXPECT_FALSE(IsRunning());
}

TEST_F(RunningTest, OneAccountRefreshRunsAtATime) {
  Start({"-silent"});
  // A held call stays pending, so the second request for a refresh meets one that is still
  // running, even after a frame.
  engine.Hold(TovekRefreshAccountInfo);
  startup.StartAccountRefresh();
  startup.RunFrame();
  startup.StartAccountRefresh();
  EXPECT_EQ(engine.CallCount(TovekRefreshAccountInfo), 1);

  // The call has to be let go before the wait, which would otherwise wait for a call that cannot
  // finish.
  engine.Release(TovekRefreshAccountInfo);
  startup.WaitForAccountRefresh();
  EXPECT_EQ(engine.PendingCount(), 0);
}

TEST_F(RunningTest, TheModulesRestWhileAnotherProcessHasTheUserInterface) {
  Start({"-silent"});
  os::NamedMutex borrower("QuarnPlatformUIMutex");
  // The running client holds the mutex, so another holder can only get it after the modules have
  // been suspended.
  EXPECT_FALSE(borrower.TryLock());

  startup.SuspendModulesForGame();
  EXPECT_TRUE(borrower.TryLock());
  // While the borrower has the mutex the frame reports false. Once it is unlocked the next frame
  // takes it back and reports true, and the borrower is shut out again.
  EXPECT_FALSE(startup.RunFrame());
  borrower.Unlock();
  EXPECT_TRUE(startup.RunFrame());
  EXPECT_FALSE(borrower.TryLock());
  EXPECT_TRUE(os::NamedMutex(CTovekStartup::kWaitMutexName).TryLock());
}

TEST_F(RunningTest, EarlierInputOfTheSameFrameDoesNotCloseTheTrayMenu) {
  Start({"-silent"});
  Automation().MoveMouse({1, 1});
  // There is no Settle before the tray click, so the press, the release and the click are handled
  // together. A press outside a menu that was handled after the menu opened would close it.
  Automation().PressMouse(MouseCode::kLeft);
  Automation().ReleaseMouse(MouseCode::kLeft);
  ClickTray("CONTEXTMENU");
  EXPECT_NE(ShownWindow<Menu>(), nullptr);
}

TEST_F(RunningTest, AClickOnTheTrayOpensTheMenuUnlessASecondFollows) {
  constexpr int kLongerThanADoubleClick = 600;
  constexpr Point kNearTheCorner = {1020, 760};
  Start({"-silent"});
  Automation().MoveMouse(kNearTheCorner);
  Settle();

  // The second click follows at once and makes a double click, which opens the main window. The
  // wait then shows that the menu of the first click was called off and not just late.
  ClickTray("WM_LBUTTONDOWN");
  ClickTray("LBUTTONDBLCLK");
  Wait(kLongerThanADoubleClick);
  EXPECT_EQ(ShownWindow<Menu>(), nullptr);
  EXPECT_NE(ShownWindow<CTovekRootDialog>(), nullptr);

  ClickTray("WM_LBUTTONDOWN");
  Wait(kLongerThanADoubleClick);
  Menu* menu = ShownWindow<Menu>();
  ASSERT_NE(menu, nullptr);
  // So near the corner the menu opens up and to the left, with its lower right corner at the
  // mouse.
  EXPECT_EQ(menu->GetBounds().Right(), kNearTheCorner.x);
  EXPECT_EQ(menu->GetBounds().Bottom(), kNearTheCorner.y);
  Click(*menu, "#App_Games");
  EXPECT_NE(ShownWindow<CGamesDialog>(), nullptr);
  EXPECT_EQ(ShownWindow<Menu>(), nullptr);
}

TEST_F(RunningTest, ExitLogsOutWhenNothingPersonalMayBeSaved) {
  Start({"-silent"});
  PostToRootPanel(MakeKeyValues("SetNotifyIcon", "frame", TrayState::kWorking));
  ClientValue("NoSavePersonalInfo").SetInt(1);
  ClickTray("CONTEXTMENU");
  EXPECT_EQ(Automation().GetTrayTooltip(), "Tovek - working");

  // Leaving by the menu has to log out exactly once, because NoSavePersonalInfo is set, and has to
  // take the tray icon away, which leaves no tooltip to read.
  Click(*ShownWindow<Menu>(), "Exit");
  EXPECT_FALSE(IsRunning());
  EXPECT_EQ(engine.CallCount(TovekLogout), 1);
  EXPECT_EQ(Automation().GetTrayTooltip(), std::nullopt);
}

TEST_F(RunningTest, ARunningGameStopsAQuitButNotTheEndOfTheSession) {
  Start({"-silent"});
  PretendAGameRuns();
  PostQuitAndRestart();
  // The quit is refused with a box and the client runs on, but the wish to restart stays noted.
  EXPECT_EQ(AnswerBox(), TextOf("#Tovek_AllAppsMustBeClosedToQuit_Info"));
  EXPECT_TRUE(IsRunning());
  EXPECT_TRUE(GetModuleLoader().IsRestartRequested());

  // The end of the session asks nobody: the same running games do not hold it up.
  PostToRootPanel(MakeKeyValues("WindowsEndSession"));
  EXPECT_FALSE(IsRunning());
  // The end of the session has already shut the engine down. This second call must not repeat a
  // step, so each is counted once.
  startup.Shutdown();
  EXPECT_EQ(engine.CallCount(TovekUnmountFilesystem), 1);
  EXPECT_EQ(engine.CallCount(TovekCleanup), 1);
  EXPECT_EQ(engine.CallCount(TovekShutdownEngine), 1);
}

// Whatever still ticks, lays out or takes messages once the engine is shut down, and the windows'
// deletion, ask it nothing: each call would start it again and read the whole catalogue.
struct Quit {
  const char* name;
  void (*shutDown)(CTovekStartup& startup);

  // Lets the test framework print the name of a case in its messages in place of the raw bytes of
  // the struct.
  friend void PrintTo(const Quit& quit, std::ostream* out) { *out << quit.name; }
};

class ShutdownTest : public RunningTest, public testing::WithParamInterface<Quit> {
 protected:
  // Each of these polls the engine, or reads from it as it lays out or thinks.
  void OpenWindowsThatAskTheEngine() {
    engine.Own(kPaidGame);
    // These two calls stay pending, so the shutdown begins with work under way. The test checks
    // for exactly two before it goes on.
    engine.Hold(TovekWaitForAppReadyToLaunch);
    engine.Hold(TovekRepairOrDecryptCaches);
    GetClient().LaunchApp(kFreeGame);
    GetClient().RunCacheWork(kModHost, /*activate=*/true, /*decrypt=*/false);
    GetClient().OpenPreloadDialog(kPreorderOrPreload);
    GetClient().OpenStorefront(0);
    GetMonitorUIModule().Activate();
    GetSkarl()->PostMessage(GetClient().GetGamesPanel(),
                            MakeKeyValues("GameProperties", "gameID", static_cast<int>(kFreeGame)));
    Settle();
  }

  // What the engine was asked after the shutdown, but for the call that ends its session.
  std::vector<std::string> CallsAfterTheShutdown() const {
    const std::vector<std::string>& calls = engine.EveryCall();
    // Searches from the back for the last clean-up. The base of a reverse iterator points one past
    // its element, so the copy starts with the call after it: from A, TovekCleanup, B,
    // TovekShutdownEngine it keeps B. Without a clean-up it would be the whole list.
    const auto cleanup = std::ranges::find(calls | std::views::reverse, "TovekCleanup");
    std::vector<std::string> after(cleanup.base(), calls.end());
    std::erase(after, "TovekShutdownEngine");
    return after;
  }
};

TEST_P(ShutdownTest, NothingAsksTheEngineOnceItIsShutDown) {
  Start();
  OpenWindowsThatAskTheEngine();
  ASSERT_EQ(engine.PendingCount(), 2);
  engine.ForgetCalls();

  GetParam().shutDown(startup);
  ASSERT_EQ(engine.CallCount(TovekCleanup), 1);
  // Gives the timers of the windows that are still open time to fire after the shutdown. The steps
  // that follow add a notification, a frame, the deletion of the windows and a second Shutdown.
  Wait(5000);
  engine.Notify(EngineNotification::kAppsChanged);
  startup.RunFrame();
  EndModules();
  Settle();
  EndRuntime();
  startup.Shutdown();
  EXPECT_THAT(CallsAfterTheShutdown(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Quits, ShutdownTest,
                         testing::Values(Quit{"TheSessionEnds",
                                              [](CTovekStartup&) {
                                                // Shuts the engine down by itself, with no call to
                                                // Shutdown, whereas the other way only ends the
                                                // client and needs that call.
                                                PostToRootPanel(MakeKeyValues("WindowsEndSession"));
                                                Settle();
                                              }},
                                         Quit{"TheClientQuitsAndThenShutsDown",
                                              [](CTovekStartup& startup) {
                                                PostQuit();
                                                Settle();
                                                startup.Shutdown();
                                              }}),
                         [](const testing::TestParamInfo<Quit>& info) { return info.param.name; });

TEST_F(RunningTest, AFailureWhileShuttingDownIsOnlyLogged) {
  Start({"-silent"});
  // Together with the failing call below this makes the shutdown run into an error, which belongs
  // in the error log, as no box may be left open then.
  GetTovekDoc().MarkLanguageChanged();
  engine.Fail(TovekIsAppSubscribed, EngineCode::kOffline, "too late");
  PostQuit();
  ASSERT_FALSE(IsRunning());
  startup.Shutdown();
  EXPECT_EQ(ShownBox(), nullptr);
  EXPECT_THAT(ReadFile("errorlogs/errorlog00001.txt"), HasSubstr("too late"));
}

TEST_F(RunningTest, ADeclineOfTheTrayHintThatCannotBeSavedIsSaid) {
  Start();
  // A folder takes the place of the settings file, which makes saving fail. The file must go
  // first, because a folder cannot be made under a name that is in use.
  std::filesystem::remove("config/TovekAppData.qdf");
  WriteFile("config/TovekAppData.qdf/in-the-way", "");
  ShownWindow<CTovekRootDialog>()->Close();
  Settle();
  Click(*ShownWindow<CNotifyTrayHintDialog>(), "DontShowAgainCheck");
  Click(*ShownWindow<CNotifyTrayHintDialog>(), "OKButton");
  EXPECT_EQ(AnswerBox(), TextOf("#TovekUI_ChoiceNotSaved_Info"));
  EXPECT_EQ(ShownWindow<CNotifyTrayHintDialog>(), nullptr);
}

TEST_F(RunningTest, TheTrayHintShowsUntilItIsDeclined) {
  Start();
  Click(*ShownWindow<CTovekRootDialog>(), "GamesButton");
  EXPECT_NE(ShownWindow<CGamesDialog>(), nullptr);

  ShownWindow<CTovekRootDialog>()->Close();
  Settle();
  Click(*ShownWindow<CNotifyTrayHintDialog>(), "DontShowAgainCheck");
  Click(*ShownWindow<CNotifyTrayHintDialog>(), "OKButton");
  // Brings the main window back, so that closing it a second time shows whether the choice was
  // kept.
  GetGamesUIModule().ShowDefaultDialog();
  ShownWindow<CTovekRootDialog>()->Close();
  EXPECT_EQ(ShownWindow<CNotifyTrayHintDialog>(), nullptr);
}

class ModuleListTest : public ShellTest {
 protected:
  // The list is written before the loader runs, since the loader reads it from that file. The
  // entries are put inside the Menu block, and the result is the loader's own.
  bool Load(const std::string& entries, bool includeAppEntries = true) {
    LogIn();
    WriteFile("Tovek/games/PlatformMenu.qdf", "Platform { Menu { " + entries + " } }");
    return GetModuleLoader().LoadModules(factories, includeAppEntries);
  }
};

TEST_F(ModuleListTest, BadEntriesAreLoggedAndTheRestLoads) {
  std::filesystem::copy_file(ClientFolder() / "bin/FileSystem_Tovek.so", "stray.so");
  // Three entries fail in different ways: no file, a library that is refused, and a library
  // without the interface asked for. The result is false, yet D still loads. Names that end in
  // .dll find the .so files.
  EXPECT_FALSE(Load(R"(A { dll missing.dll }  B { dll stray.dll }
                       C { dll "bin/FileSystem_Tovek.dll" interface X }
                       D { dll tovekui.dll interface TovekUIGames001 })"));

  EXPECT_THAT(ReadFile("errorlogs/errorlog00001.txt"), HasSubstr("couldn't find missing.dll"));
  EXPECT_THAT(ReadFile("errorlogs/errorlog00002.txt"), HasSubstr("bad module 'stray.dll'"));
  EXPECT_THAT(ReadFile("errorlogs/errorlog00003.txt"), HasSubstr("FileSystem_Tovek.dll, X)"));
  CSkarlSystemModuleLoader& loader = GetModuleLoader();
  // Only D was loaded, so it has index 0 and both -1 and 1 are out of range. It has no MenuName,
  // hence the label. Its name is matched without regard to case.
  EXPECT_EQ(loader.GetModuleLabel(0), "< unknown >");
  EXPECT_FALSE(loader.ActivateModule(-1) || loader.ActivateModule(1));
  EXPECT_TRUE(loader.ActivateModuleByName("d"));
  EXPECT_NE(ShownWindow<CGamesDialog>(), nullptr);
}

TEST_F(ModuleListTest, HiddenAndAppEntriesStayOutOfTheMenu) {
  const std::string games = "dll TovekUI.so interface TovekUIGames001";
  // A would fail for want of its file, so the result is true only because app entries are skipped
  // before they are loaded.
  EXPECT_TRUE(Load("A { dll missing TovekApp 1 }  B { Hidden 1 MenuName Secret " + games +
                       " }  C { MenuName Shown " + games + " }",
                   /*includeAppEntries=*/false));
  // Load only fills the loader, so the root panel has to be told before the tray menu can list the
  // modules.
  PostToRootPanel(MakeKeyValues("PlatformModulesLoaded"));
  Settle();
  Automation().ClickTrayIcon("CONTEXTMENU");
  Settle();
  EXPECT_EQ(ShownText(*ShownWindow<Menu>()), "Shown\nExit");
}

}  // namespace
}  // namespace test
