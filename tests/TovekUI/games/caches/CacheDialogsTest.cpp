/*
 * Follows the preload dialog and the cache work dialog against an engine whose calls can be
 * replaced, held or made to fail. Most preload cases set the progress that the engine reports, let
 * time pass and read the status, the bar and the buttons. The cache work cases request two games,
 * hold the repair halfway, release it and compare which calls were made for which game.
 */
#include "Interfaces/filesystem/IFileSystem.h"
#include "TovekUI/games/caches/DeleteCacheDialog.h"
#include "TovekUI/games/caches/PreloadAppDialog.h"
#include "TovekUI/games/caches/TovekCacheWorkDialog.h"
#include "TovekUI/shell/startup/TovekStartup.h"
#include "skarl2/controls/indicators/ProgressBar.h"
#include "skarl2/controls/labels/Label.h"
#include "tests/support/client/ClientTest.h"

namespace test {
namespace {

using namespace sample;
using namespace skarl2;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class PreloadTest : public ClientTest {
 protected:
  PreloadTest() : ClientTest(Fonts::kReal) {}

  static CPreloadAppDialog& Open(int appId) {
    GetDialogManager().OpenPreloadDialog(appId);
    Settle();
    return *ShownWindow<CPreloadAppDialog>();
  }
  static std::string Status(Panel& dialog) { return Find<Label>(dialog, "StatusLabel").GetText(); }
  // The answer is built at each call from the member below, so a case changes the progress just by
  // assigning it. With a total of 10000, a value of 3700 is 37%.
  void PretendProgress() {
    engine.Replace(TovekGetAppUpdateStats,
                   [this](int32_t, EngineUpdateKind, EngineUpdateStats* stats, EngineError*) {
                     *stats = {.total = 10000, .done = hundredthsOfPercent};
                     return true;
                   });
  }

  std::uint64_t hundredthsOfPercent = 0;
};

TEST_F(PreloadTest, APreloadIsStartedPausedDeletedAndFinished) {
  PretendProgress();
  CPreloadAppDialog& dialog = Open(kPreorderOrPreload);
  EXPECT_EQ(&Open(kPreorderOrPreload), &dialog);
  ExpectComplete(dialog, "preload-start");
  hundredthsOfPercent = 3700;
  Click(dialog, "StartButton");
  ExpectComplete(dialog, "preload-active");

  Click(dialog, "PauseButton");
  EXPECT_EQ(engine.CallCount(TovekStopLoadingCache), 1);
  EXPECT_EQ(Find<Label>(dialog, "PauseButton").GetText(), TextOf("#Tovek_PreloadContinue"));

  Click(dialog, "CancelButton");
  ExpectComplete(*ShownWindow<CDeleteCacheDialog>(), "preload-delete");
  Click(*ShownWindow<CDeleteCacheDialog>(), "OKButton");
  EXPECT_FALSE(Game(kPreorderOrPreload).HasLocalCache());

  Click(dialog, "StartButton");
  hundredthsOfPercent = 10000;
  Wait(1100);
  EXPECT_EQ(Status(dialog), TextOf("#Tovek_Preload_Status_Finished"));
  ExpectComplete(dialog, "preload-finished");
  EXPECT_TRUE(FindControl(dialog, "CloseButton").HasFocus());
}

TEST_F(PreloadTest, APauseKeepsTheBarAndIsNotTakenForAStall) {
  PretendProgress();
  hundredthsOfPercent = 3700;
  CPreloadAppDialog& dialog = Open(kPreloadOnlyGame);
  Click(dialog, "StartButton");
  Click(dialog, "PauseButton");
  EXPECT_FLOAT_EQ(Find<ProgressBar>(dialog, "PreloadProgress").GetProgress(), 0.37f);

  // This continues the download. Had the pause counted as a stall, the next look at the progress
  // would be many seconds away, and the 1100 ms below would not reach the 50%.
  Click(dialog, "PauseButton");
  hundredthsOfPercent = 5000;
  Wait(1100);
  EXPECT_EQ(Status(dialog), "50% pre-loaded");
}

TEST_F(PreloadTest, ItFollowsADownloadOfTheLocalEngineToItsEnd) {
  // The fast rate and the clock, which is moved on by a second at each try, bring a real download
  // to its end without a long wait.
  engine.Configure("KilobytesPerSecond", 32 * 1024);
  LogIn();
  CPreloadAppDialog& dialog = Open(kPreloadOnlyGame);
  Click(dialog, "StartButton");
  EXPECT_TRUE(WaitUntil([&] {
    Automation().AdvanceClock(1000);
    return Status(dialog) == TextOf("#Tovek_Preload_Status_Finished");
  }));
}

TEST_F(PreloadTest, EveryLayoutIsComplete) {
  CPreloadAppDialog& dialog = Open(kPreloadOnlyGame);
  const auto layouts = GetFileSystem()->FindFiles("Tovek/cached/PreloadSubscription_*.res");
  // Without this, a pattern that matches nothing would let the loop pass unseen.
  ASSERT_EQ(layouts.size(), 10u);
  for (const FoundFile& layout : layouts) {
    // Both buttons are hidden before each layout, so that one shown by the layout before does not
    // carry over.
    dialog.SetControlVisible("PauseButton", false);
    dialog.SetControlVisible("CancelButton", false);
    dialog.LoadControlSettings("Tovek/cached/" + layout.name);
    Settle();
    ExpectComplete(dialog, "preload-layout");
  }
}

TEST_F(PreloadTest, ASlowDownloadShowsADecimalAndIsLookedAtLessOften) {
  struct Step {
    std::uint64_t progress;
    int millis;
    const char* shown;
  };
  PretendProgress();
  hundredthsOfPercent = 5;
  CPreloadAppDialog& dialog = Open(kPreloadOnlyGame);
  Click(dialog, "StartButton");
  EXPECT_EQ(Status(dialog), "0% pre-loaded");
  // The step from 0.05% to 10.2% is large and shows no decimal; the 0.4 points up to 10.6% are
  // small and show one. A look that finds no progress puts off the next one: 18 seconds later the
  // old text still stands, and another 2.1 seconds bring the 50%.
  for (const Step& step :
       {Step{1020, 1100, "10"}, Step{1060, 1050, "10.6"}, Step{1060, 1100, "10.6"},
        Step{5000, 18000, "10.6"}, Step{5000, 2100, "50"}}) {
    hundredthsOfPercent = step.progress;
    Wait(step.millis);
    EXPECT_EQ(Status(dialog), std::string(step.shown) + "% pre-loaded");
  }
}

TEST_F(PreloadTest, AFailedStartIsExplained) {
  CPreloadAppDialog& dialog = Open(kPreloadOnlyGame);
  for (const auto& [code, token] :
       {std::pair{EngineCode::kNotSubscribed, "#Tovek_UnableToPreload_NotSubscribed"},
        {EngineCode::kContentServersBusy, "#Tovek_NoContentServers_Info"},
        {EngineCode::kUnknown, "#Tovek_UnableToPreload"}}) {
    engine.Fail(TovekStartLoadingCache, code, "No CS online");
    Click(dialog, "StartButton");
    EXPECT_EQ(AnswerBox(), TextOf(token, "Paper Comet"));
  }
  // This code brings no box; the client moves on to the dialog that works on the cache.
  engine.Fail(TovekStartLoadingCache, EngineCode::kCacheNeedsValidation);
  Click(dialog, "StartButton");
  EXPECT_TRUE(GetTovekStartup().IsCacheWorkDialogVisible());
}

class CacheWorkTest : public ClientTest {
 protected:
  CacheWorkTest() : ClientTest(Fonts::kReal) {}

  // The second request comes while the first is being worked on.
  void WorkOnTwoGames() {
    Install(kFreeGame);
    Install(kModHost);
    // Keeps the repair at half, which is the 50% that the dialog is expected to show, until
    // Finishes releases it.
    engine.Hold(TovekRepairOrDecryptCaches, 0.5f);
    GetTovekStartup().RunCacheWork(kFreeGame, true, false, &log, MakeKeyValues("Go"));
    GetTovekStartup().RunCacheWork(kModHost, true, true);
    Wait(1100);
  }
  // Allows the dialog up to 100 waits of a second after the release. The limit turns a dialog that
  // stays open into a false result in place of an endless loop.
  bool Finishes() {
    engine.Release(TovekRepairOrDecryptCaches);
    for (int second = 0; second < 100 && GetTovekStartup().IsCacheWorkDialogVisible(); ++second)
      Wait(1000);
    return !GetTovekStartup().IsCacheWorkDialogVisible();
  }

  MessageLog& log = Listen(Root());
};

TEST_F(CacheWorkTest, ALaterRequestJoinsTheListAndKeepsTheCommand) {
  engine.EndAsAlreadyDone(TovekRepairOrDecryptCaches);
  WorkOnTwoGames();
  auto& dialog = *ShownWindow<CTovekCacheWorkDialog>();
  ExpectComplete(dialog, "cache-work");
  // The total is 2 while the first game is still being worked on, so the second request has joined
  // the running list.
  EXPECT_THAT(ShownText(dialog),
              testing::AllOf(HasSubstr("Lantern Tide (1 of 2)"), HasSubstr("50%")));
  ASSERT_TRUE(Finishes());
  EXPECT_THAT(engine.Calls(TovekRepairOrDecryptCaches), ElementsAre("10", "70"));
  EXPECT_THAT(engine.Calls(TovekStartLoadingCache), ElementsAre("10", "70"));
  EXPECT_THAT(log.Take("Go"), ElementsAre("Go"));
}

TEST_F(CacheWorkTest, AFailureShowsABoxInPlaceOfTheCommand) {
  engine.Fail(TovekRepairOrDecryptCaches, EngineCode::kUnknown);
  WorkOnTwoGames();
  ASSERT_TRUE(Finishes());
  // The failure ends the work on game 10 only; game 70 is still repaired and goes on to load.
  EXPECT_THAT(engine.Calls(TovekStartLoadingCache), ElementsAre("70"));
  EXPECT_EQ(AnswerBox(), TextOf("#Tovek_ContentServersBusy_Info", "Lantern Tide"));
  EXPECT_THAT(log.Take("Go"), IsEmpty());
}

}  // namespace
}  // namespace test
