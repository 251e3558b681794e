/*
 * Follows a launch from the library through the dialog that prepares the game to the engine's
 * launch call. The fixture installs kFreeGame, so a plain Launch() concerns a game that can be
 * played. Such a launch first waits on TovekWaitForAppReadyToLaunch and then calls TovekLaunchApp,
 * and the tests make either one hang, fail or not start at all. These scripts have to be set
 * before Launch, which lets the calls that are not held end before it returns.
 */
#include "TovekUI/games/caches/PreloadAppDialog.h"
#include "TovekUI/games/caches/TovekCacheWorkDialog.h"
#include "TovekUI/games/install/InstallAppWizard.h"
#include "TovekUI/games/launch/JoinGameDialog.h"
#include "TovekUI/games/library/GamesDialog.h"
#include "TovekUI/shared/ContentProvider.h"
#include "TovekUI/shared/RegistryValue.h"
#include "TovekUI/shell/store/StorefrontDialog.h"
#include "skarl2/controls/indicators/ProgressBar.h"
#include "tests/support/client/ClientTest.h"

namespace test {
namespace {

using namespace sample;
using namespace skarl2;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class LaunchTest : public ClientTest {
 protected:
  using ClientTest::ClientTest;

  void SetUp() override {
    ClientTest::SetUp();
    Install(kFreeGame);
  }

  // Lets the engine's calls end, unless they are held.
  void Launch(int appId = kFreeGame, std::string_view arguments = {}) {
    Library().LaunchGame(appId, arguments, /*checkVideoDriver=*/false);
    Settle();
  }
  static CJoinGameDialog* Dialog() { return ShownWindow<CJoinGameDialog>(); }
  // Holds as well if no dialog was ever shown, so by itself it does not prove that the game
  // started.
  static bool Closes() {
    return WaitUntil([] { return !Dialog(); });
  }
  static bool Shows(std::string_view control) { return IsShown(FindControl(*Dialog(), control)); }
  static bool BecomesReady() {
    return WaitUntil([] { return FindControl(*Dialog(), "PlayButton").IsEnabled(); });
  }
  // If no box comes this returns an empty string, so a comparison fails with a readable text
  // instead of answering a box that is not there.
  static std::string AnswerComingBox(std::string_view button = "OKButton") {
    return WaitUntil([] { return ShownBox() != nullptr; }) ? AnswerBox(button) : "";
  }
};

TEST_F(LaunchTest, AReadyGameStartsWithItsOptionsAndGoesOnLoading) {
  AppValue(kFreeGame, "LaunchOptions").SetString("-windowed");
  // Nothing has to be fetched, so the game starts without a click on PlayButton; after a download
  // it would wait for one.
  engine.EndAsAlreadyDone(TovekWaitForAppReadyToLaunch);
  Launch(kFreeGame, "+map quay");
  ASSERT_TRUE(Closes());
  EXPECT_THAT(engine.Calls(TovekLaunchApp), ElementsAre("10, 0, +map quay -windowed"));
  // This loading belongs to the running game: the rest of its caches is fetched after the start.
  EXPECT_EQ(engine.CallCount(TovekStartLoadingCache), 1);
  EXPECT_FALSE(GetContentProvider().IsSet());
}

TEST_F(LaunchTest, OfflineOnlyACompleteGameStartsAndNothingLoads) {
  GoOffline();
  // This game is not complete on disk, and offline nothing can be fetched for it, so a message
  // takes the place of the preload dialog.
  Launch(kPreloadOnlyGame);
  EXPECT_EQ(AnswerBox(), TextOf("#TovekUI_OfflineMode_GameNotReady"));
  Launch();
  ASSERT_TRUE(Closes());
  EXPECT_EQ(engine.CallCount(TovekLaunchApp), 1);
  EXPECT_EQ(engine.CallCount(TovekStartLoadingCache), 0);
}

TEST_F(LaunchTest, AGameThatCannotBePlayedYetLeadsToWhatMustHappenFirst) {
  engine.Own(kPreorderThenPreload);
  Refresh();
  // Takes the finder of the one window that the launch must lead to. If that window is missing,
  // the finder gives null and the assertion leaves the lambda before Close() is reached. Closing
  // it lets the next launch begin with no window shown.
  const auto expectOnly = [this]<typename Expected>(int appId, Expected* (*find)()) {
    Launch(appId);
    Expected* window = find();
    ASSERT_THAT(ShownWindows(), ElementsAre(window)) << appId;
    window->Close();
  };
  expectOnly(kPreloadOnlyGame, ShownWindow<CPreloadAppDialog>);
  expectOnly(kPreorderThenPreload, ShownWindow<CPreloadAppDialog>);
  expectOnly(kJustReleasedGame, ShownWindow<CStorefrontDialog>);
  expectOnly(kModHost, ShownWindow<CInstallAppWizard>);

  // An unknown id and two entries that cannot be launched lead to no window at all.
  for (const int appId : {999, kUnavailableGame, kSharedSounds})
    Launch(appId);
  EXPECT_THAT(ShownWindows(), IsEmpty());
  EXPECT_THAT(engine.Calls(TovekWaitForAppReadyToLaunch), IsEmpty());
}

TEST_F(LaunchTest, OneGameIsPreparedAtATimeUntilItIsCancelled) {
  // Without this the second game would open the install wizard instead of being turned away.
  Install(kModHost);
  engine.Hold(TovekWaitForAppReadyToLaunch);
  Launch();
  // Asking again for the game in preparation is ignored without a box, and it makes no second
  // call: the list of calls at the end holds "10" just once.
  Launch();
  EXPECT_FALSE(ShownBox());
  Launch(kModHost);
  EXPECT_EQ(AnswerBox(), TextOf("#Tovek_RunGame_AnotherGameIsBeingRan"));
  EXPECT_EQ(GetContentProvider().GetProviderId(), kFreeGame);

  Click(*Dialog(), "CloseButton");
  // Closing the dialog aborts the pending call, and this is what frees the way for the other game.
  EXPECT_EQ(engine.AbortCount(TovekWaitForAppReadyToLaunch), 1);
  Launch(kModHost);
  EXPECT_THAT(engine.Calls(TovekWaitForAppReadyToLaunch), ElementsAre("10", "70"));
}

TEST_F(LaunchTest, APathLaunchesTheGameWhoseFolderHoldsIt) {
  const std::string folder = Game(kFreeGame).GetAppDir();
  WriteFile(folder + "/maps/quay.map", "");
  WriteFile(folder + "-two/quay.map", "");
  // From here on each of these calls fails, after `folder` was read. The launch by path has to
  // know the game's folder without a new answer.
  engine.Fail(TovekGetAppDir, EngineCode::kUnknown, "", ScriptedEngine::kAlways);
  // `-two` only lengthens the folder's name, so a comparison of bare prefixes would wrongly find
  // the game here.
  EXPECT_FALSE(Library().LaunchGameByPath(folder + "-two/quay.map", ""));
  EXPECT_FALSE(Library().LaunchGameByPath(folder + "/missing.map", ""));
  // The file lies in `maps`, so the path is matched without regard to case.
  EXPECT_TRUE(Library().LaunchGameByPath(folder + "/MAPS/quay.map", "x"));
  ASSERT_TRUE(Closes());
  EXPECT_THAT(engine.Calls(TovekLaunchApp), ElementsAre("10, 0, x"));
}

TEST_F(LaunchTest, TheWaitingTextTurnsOnceASecond) {
  engine.Hold(TovekWaitForAppReadyToLaunch);
  Launch();
  // The text starts at 3 and then goes round from 1. The looks come at about 0, 1.1, 2.2 and 3.3
  // seconds, so each falls into another second.
  for (const char* number : {"3", "1", "2", "3"}) {
    EXPECT_EQ(Dialog()->GetControlString("InfoLabel"),
              TextOf(std::string("#TovekUI_JoinDialog_PreparingToPlay") + number, "Lantern Tide"));
    Wait(1100);
  }
  EXPECT_FALSE(Shows("Progress"));
}

TEST_F(LaunchTest, AfterADownloadTheGameWaitsForPlay) {
  // So little progress brings up the bar, but no estimate of the time left yet.
  engine.Hold(TovekWaitForAppReadyToLaunch, 0.001f);
  Launch();
  Wait(2000);
  EXPECT_TRUE(Shows("Progress"));
  EXPECT_FALSE(Shows("ReadyToPlayTimeLabel"));

  // Holding again moves the progress of the call that already hangs; it starts no new one.
  engine.Hold(TovekWaitForAppReadyToLaunch, 0.25f);
  Wait(1100);
  EXPECT_TRUE(Shows("ReadyToPlayTimeLabel"));
  EXPECT_FALSE(Shows("InfoLabel"));
  EXPECT_NEAR(Find<ProgressBar>(*Dialog(), "Progress").GetProgress(), 0.25, 0.001);

  engine.Release(TovekWaitForAppReadyToLaunch);
  ASSERT_TRUE(BecomesReady());
  EXPECT_THAT(ShownText(*Dialog()), HasSubstr("Lantern Tide is ready"));
  // Unlike a game that was ready from the start, one that had to be downloaded launches only on
  // the click.
  EXPECT_EQ(engine.CallCount(TovekLaunchApp), 0);
  Click(*Dialog(), "PlayButton");
  ASSERT_TRUE(Closes());
  EXPECT_EQ(engine.CallCount(TovekLaunchApp), 1);
}

TEST_F(LaunchTest, UnseenNewsExpandsAtOnceAndIsSeenAfterAnAutomaticLaunch) {
  AppValue(kFreeGame, "UpdateNewsVersion").SetInt(-1);
  engine.Hold(TovekWaitForAppReadyToLaunch);
  Launch();
  // No download has begun, yet the box can be clicked, because unseen news expands the dialog.
  // With it ticked, the release below starts the game without PlayButton, and only then does the
  // news count as seen.
  Click(*Dialog(), "AutoLaunchCheckBox");
  EXPECT_FALSE(Game(kFreeGame).HasSeenUpdateNews());
  engine.Release(TovekWaitForAppReadyToLaunch);
  ASSERT_TRUE(Closes());
  EXPECT_TRUE(Game(kFreeGame).HasSeenUpdateNews());
}

TEST_F(LaunchTest, AFailureInAnyPhaseIsExplainedOnceAndCloses) {
  using enum EngineCode;
  // The description can matter as much as the code: `No CS online` picks another text for busy
  // servers, and for a running game the description itself is shown.
  const struct {
    EngineCode code;
    const char* description;
    std::string box;
  } kCases[] = {
      {kContentServersBusy, "", TextOf("#Tovek_ContentServersBusy_Info", "Lantern Tide")},
      {kContentServersBusy, "No CS online", TextOf("#Tovek_NoContentServers_Info", "Lantern Tide")},
      {kNotEnoughDiskSpace, "", TextOf("#Tovek_ErrorNotEnoughDiskSpace")},
      {kOffline, "", TextOf("#Tovek_ErrorOffline")},
      {kUnknown, "", TextOf("#Tovek_ErrorCantStartGame")},
      {kBadArgument, "", TextOf("#Tovek_ErrorGameDescribedWrongly", "Lantern Tide")},
      {kNotFound, "", TextOf("#Tovek_ErrorGameDescribedWrongly", "Lantern Tide")},
      {kAlreadyRunning, "Lantern Tide is already running.", "Lantern Tide is already running."},
  };
  const auto expectOnly = [this](const std::string& box) {
    Launch();
    EXPECT_EQ(AnswerComingBox(), box);
    EXPECT_THAT(ShownWindows(), IsEmpty());
    EXPECT_EQ(engine.PendingCount(), 0);
  };
  // Each of the eight cases runs in both phases, which makes sixteen launches. A box, window or
  // call left over from one would show up in the next.
  for (const EngineFunction function :
       {EngineFunction(TovekWaitForAppReadyToLaunch), EngineFunction(TovekLaunchApp)}) {
    for (const auto& [code, description, box] : kCases) {
      engine.Fail(function, code, description);
      expectOnly(box);
    }
    engine.FailToStart(function, kCacheMissing);
    expectOnly(TextOf("#Tovek_ErrorCacheMissing"));
    // A call that does not start and gives no reason still has to end in the general message.
    engine.FailToStart(function, kOk);
    expectOnly(TextOf("#Tovek_ErrorCantStartGame"));
  }
  engine.Fail(TovekWaitForAppReadyToLaunch, kSessionLost);
  expectOnly(TextOf("#Tovek_ErrorCantStartGame"));
}

class OwnGameLaunchTest : public LaunchTest {
 protected:
  static constexpr int kOwnGame = 500;
  // Written in the constructor, which runs before SetUp, so the entry is there when the client is
  // set up.
  OwnGameLaunchTest() {
    WriteFile("Catalogue/Apps/stray.qdf",
              R"("app" { "id" "500" "name" "Stray" "program" "../../escape.sh" })");
  }
};

TEST_F(OwnGameLaunchTest, AProgramOutsideTheGamesFolderIsRefusedWithTheRule) {
  Install(kOwnGame);
  engine.StartRealGames();
  Launch(kOwnGame);
  // The same text as for kBadArgument and kNotFound, now for a program path that climbs out of the
  // game's folder.
  EXPECT_EQ(AnswerComingBox(), TextOf("#Tovek_ErrorGameDescribedWrongly", "Stray"));
  EXPECT_THAT(ShownWindows(), IsEmpty());
}

TEST_F(LaunchTest, AMissingSubscriptionLeavesTheDialogOpenAndClosable) {
  engine.Fail(TovekLaunchApp, EngineCode::kNotSubscribed);
  Launch();
  // Waits for the failure to arrive first. Otherwise the dialog might be found open merely because
  // nothing had happened yet.
  ASSERT_TRUE(WaitUntil([this] { return engine.PendingCount() == 0; }));
  ASSERT_TRUE(Dialog());
  Click(*Dialog(), "CloseButton");
  EXPECT_FALSE(Dialog());
}

TEST_F(LaunchTest, DamagedFilesAreFetchedAgainIfTheUserAgrees) {
  // Two failures, one for each launch below: the first is declined, the second agreed to.
  engine.Fail(TovekWaitForAppReadyToLaunch, EngineCode::kCacheUnreadable, "", 2);
  Launch();
  EXPECT_THAT(AnswerComingBox("CancelButton"), HasSubstr("problem with your local games file"));
  EXPECT_FALSE(Dialog());

  Launch();
  AnswerComingBox();
  ASSERT_TRUE(Closes());
  // One more than a ready game's launch makes; the extra one fetches the damaged files again.
  EXPECT_EQ(engine.CallCount(TovekStartLoadingCache), 2);
  EXPECT_EQ(engine.CallCount(TovekLaunchApp), 1);
}

TEST_F(LaunchTest, AModsLaunchComesBackAfterItsCachesAreMended) {
  AppValue(kFreeGame, "LaunchOptions").SetString("-windowed");
  for (const auto& [code, work] :
       {std::pair(EngineCode::kCacheNeedsDecryption, "#Tovek_DecryptingTovekCaches_Label"),
        std::pair(EngineCode::kCacheNeedsValidation, "#Tovek_ValidatingTovekCaches_Label")}) {
    engine.ForgetCalls();
    engine.Fail(TovekWaitForAppReadyToLaunch, code);
    engine.Hold(TovekRepairOrDecryptCaches);
    Launch(kFreeGame, "-game mine");
    ASSERT_TRUE(Closes());
    auto* dialog = ShownWindow<CTovekCacheWorkDialog>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->GetControlString("Label2"), TextOf(work));

    // During a repair even the same game gets the box, whereas a second request during the
    // preparation is ignored.
    Launch();
    EXPECT_EQ(AnswerBox(), TextOf("#Tovek_RunGame_AnotherGameIsBeingRan"));

    engine.Release(TovekRepairOrDecryptCaches);
    ASSERT_TRUE(WaitUntil([] { return ShownWindows().empty(); }));
    // Both the words asked for and the game's own options survive the detour through the repair.
    EXPECT_THAT(engine.Calls(TovekLaunchApp), ElementsAre("10, 0, -game mine -windowed"));
  }
}

class LaunchLookTest : public LaunchTest {
 protected:
  LaunchLookTest() : LaunchTest(Fonts::kReal) {}
};

TEST_F(LaunchLookTest, NothingIsMissingAndTheExpandedDialogStaysOnTheScreen) {
  engine.Hold(TovekWaitForAppReadyToLaunch);
  Launch();
  ExpectComplete(*Dialog(), "launch-compact");
  // So low that the expanded dialog would reach below the workspace. It has to move up until its
  // bottom edge meets the workspace's.
  Dialog()->SetPos(50, 600);
  Wait(3000);
  engine.Hold(TovekWaitForAppReadyToLaunch, 0.4f);
  Wait(1100);
  EXPECT_EQ(Dialog()->GetBounds().Bottom(), GetSurface()->GetWorkspaceBounds().Bottom());
  ExpectComplete(*Dialog(), "launch-downloading");
  engine.Release(TovekWaitForAppReadyToLaunch);
  ASSERT_TRUE(BecomesReady());
  ExpectComplete(*Dialog(), "launch-ready");
}

}  // namespace
}  // namespace test
