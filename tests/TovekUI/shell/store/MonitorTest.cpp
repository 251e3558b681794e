/*
 * Tests the download monitor: the rates and rows it lists, the scale of its graph, the tray icon
 * it drives and its banner. The fixture replaces the engine's two statistics calls with answers
 * from the maps received and hundredthsDone. A test changes the maps, and Download moves the clock
 * so that the monitor measures the difference. The dialog can be linked without being shown, and
 * it measures in that state too. One test drops the replacements and follows a download of the
 * local engine.
 */
#include <map>

#include "TovekUI/games/library/GamesDialog.h"
#include "TovekUI/games/properties/GamePropertiesDialog.h"
#include "TovekUI/shared/Formats.h"
#include "TovekUI/shell/monitor/MonitorUIModule.h"
#include "TovekUI/shell/startup/Notifications.h"
#include "TovekUI/shell/startup/TovekStartup.h"
#include "skarl2/controls/lists/ListPanel.h"
#include "skarl2/controls/text/ComboBox.h"
#include "tests/TovekUI/shell/store/Pages.h"

namespace test {
namespace {

using namespace skarl2;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class MonitorTest : public ClientTest {
 protected:
  MonitorTest() : ClientTest(Fonts::kReal) {}

  void SetUp() override {
    ClientTest::SetUp();
    // The total is the sum over the caches at the moment of the call, so the rate in the header
    // follows from the same numbers as the rates of the games.
    engine.Replace(TovekGetTotalUpdateStats, [this](EngineUpdateStats* stats, EngineError*) {
      *stats = {};
      for (const auto& [cache, bytes] : received)
        stats->total += bytes;
      return true;
    });
    // The map that answers depends on the kind: for kTransferred the id is looked up among the
    // caches, otherwise among the apps. Ids that a test has not set read as zero.
    engine.Replace(TovekGetAppUpdateStats, [this](int32_t id, EngineUpdateKind kind,
                                                  EngineUpdateStats* stats, EngineError*) {
      *stats = {.total = 10'000, .done = hundredthsDone[id]};
      if (kind == EngineUpdateKind::kTransferred) *stats = {.total = received[id]};
      return true;
    });
  }

  // Creates the dialog under the root panel but does not show it, for tests of what goes on while
  // it is hidden.
  static CTovekMonitorDialog& Link() {
    GetMonitorUIModule().LinkModules({});
    GetMonitorUIModule().SetParentPanel(GetSurface()->GetRootPanel());
    return *GetMonitorUIModule().GetMonitorDialog();
  }

  static CTovekMonitorDialog& Open() {
    CTovekMonitorDialog& dialog = Link();
    EXPECT_TRUE(ActivateModule("TovekMonitor001"));
    return dialog;
  }

  // The top of the graph's axis, as it reads.
  static std::string Scale(CTovekMonitorDialog& dialog) {
    // The number and its unit come from two labels, for example "512" and "kb/s".
    return ShownText(FindControl(dialog, "BandwidthUsageTopLabel")) + ' ' +
           ShownText(FindControl(dialog, "BandwidthUsageCenterLabel"));
  }

  // Lets caches grow by so many bytes a second, for that many of the monitor's updates.
  void Download(const std::map<int, std::uint64_t>& rates, int updates) {
    // One millisecond more than the two seconds between updates, so each step brings exactly one.
    // The bytes are scaled to match: 1000 a second add 2001 per step. With no rates the clock
    // moves on and nothing arrives.
    constexpr int kMillisPerUpdate = 2001;
    while (updates-- > 0) {
      for (const auto& [cache, rate] : rates)
        received[cache] += rate * kMillisPerUpdate / 1000;
      Automation().AdvanceClock(kMillisPerUpdate);
      Settle();
    }
  }

  static std::vector<std::string> Rows(Panel& dialog) {
    auto& list = Find<ListPanel>(dialog, "UpdateList");
    std::vector<std::string> rows;
    for (int row = 0; row < list.GetItemCount(); ++row) {
      const KeyValues& item = *list.GetItem(list.GetItemIDFromRow(row));
      rows.push_back(item.GetString("AppName") + ", " + item.GetString("Status") + ", " +
                     item.GetString("CachePercentage"));
    }
    return rows;
  }

  static constexpr int kFreeCache = sample::PrimaryCacheOf(sample::kFreeGame);
  static constexpr int kHostCache = sample::PrimaryCacheOf(sample::kModHost);

  // Bytes received so far for each cache. They only grow, and the monitor derives rates from the
  // differences.
  std::map<int, std::uint64_t> received;
  // Progress of each app in hundredths of a percent, measured against the fixed total of 10,000:
  // 4250 is 42.5 percent and is listed as 42%.
  std::map<int, std::uint64_t> hundredthsDone;
};

TEST_F(MonitorTest, RatesAreShownInBits) {
  // A value moves to the next unit only above 1000: 125 bytes are exactly 1000 bits and stay in
  // b/s, while 126 bytes are 1008 bits and read 1.0 kb/s. Mb/s is the last unit, so 4000 Mb/s
  // stays as it is.
  const std::pair<std::int64_t, std::u16string> cases[] = {{125, u"1000 b/s"},
                                                           {126, u"1.0 kb/s"},
                                                           {125'000, u"1000.0 kb/s"},
                                                           {125'001, u"1.0 Mb/s"},
                                                           {500'000'000, u"4000.0 Mb/s"}};
  for (const auto& [bytes, shown] : cases)
    EXPECT_EQ(FormatBitRate(bytes), shown);
}

TEST_F(MonitorTest, GamesShareTheRateAndStayListedUntilTheirCacheGoes) {
  Install(sample::kFreeGame);
  Install(sample::kModHost);
  CTovekMonitorDialog& dialog = Open();
  EXPECT_THAT(ShownText(dialog), HasSubstr(TextOf("#Tovek_NoGamesUpdating")));
  ExpectComplete(dialog, "monitor-idle");

  // The cache that both games use counts for the first.
  hundredthsDone = {{sample::kFreeGame, 4250}, {sample::kModHost, 9990}};
  // The first game has its own 500,000 bytes and the shared 250,000, which times eight is 6.0
  // Mb/s. The second has 250,000, or 2.0 Mb/s, and the header shows the sum of 8.0.
  Download({{kFreeCache, 500'000}, {sample::kSharedSounds, 250'000}, {kHostCache, 250'000}}, 40);
  EXPECT_THAT(Rows(dialog),
              ElementsAre("Lantern Tide, 6.0 Mb/s, 42%", "Ember Hollow, 2.0 Mb/s, 99%"));
  EXPECT_THAT(ShownText(dialog), HasSubstr(TextOf("#Tovek_NetworkUsageInfo", "8.0 Mb/s")));
  ExpectComplete(dialog, "monitor");

  // Close to the end the status reads complete, although the percentage is rounded down to 99%:
  // 9990 still shows a rate and 9995 does not, even with bytes coming in. The idle first game
  // keeps its row but loses its rate.
  hundredthsDone[sample::kModHost] = 9995;
  Download({{kHostCache, 250'000}}, 10);
  EXPECT_THAT(Rows(dialog), ElementsAre("Lantern Tide, --, 42%", "Ember Hollow, complete, 99%"));

  // Deleting the caches takes the row away at the next update, so one step without any bytes is
  // enough.
  Game(sample::kFreeGame).DeleteUnsharedCaches();
  Refresh();
  Download({}, 1);
  EXPECT_THAT(Rows(dialog), ElementsAre(HasSubstr("Ember Hollow")));
}

TEST_F(MonitorTest, TheScaleFitsTheChosenTimeAtOnce) {
  CTovekMonitorDialog& dialog = Link();
  // The measurements are made while the dialog is hidden. The fast stretch of 8 Mb/s is followed
  // by 200 updates, about 400 seconds, at 400 kb/s, which pushes it out of the time shown at
  // first.
  Download({{kFreeCache, 1000}}, 5);
  Download({{kFreeCache, 1'000'000}}, 10);
  Download({{kFreeCache, 50'000}}, 200);
  ActivateModule("TovekMonitor001");
  EXPECT_EQ(Scale(dialog), "512 kb/s");

  Find<ComboBox>(dialog, "HistoryWindowCombo").ActivateItem(1);
  // Far less than the two seconds between updates, so the new scale comes from the stored history
  // and not from another measurement. The longer time includes the 8 Mb/s again, which needs a top
  // of 10.
  Wait(100);
  EXPECT_EQ(Scale(dialog), "10 Mb/s");
}

TEST_F(MonitorTest, AScaleLevelThatIsNotWholeKeepsItsDecimal) {
  Install(sample::kFreeGame);
  CTovekMonitorDialog& dialog = Open();
  // 3,000 bytes a second are 24 kb/s, which fits under a top of 28.8. With the second step the
  // average is (3,000 + 297,000) / 2 = 150,000 bytes, and the top becomes 1.5 Mb/s.
  Download({{kFreeCache, 3'000}}, 1);
  EXPECT_EQ(Scale(dialog), "28.8 kb/s");
  Download({{kFreeCache, 297'000}}, 1);  // 1.2 Mb/s on average.
  EXPECT_EQ(Scale(dialog), "1.5 Mb/s");
  ExpectComplete(dialog, "monitor-decimal");
}

TEST_F(MonitorTest, TheGraphAgreesWithTheHeaderFromTheFirstMeasurement) {
  Install(sample::kFreeGame);
  CTovekMonitorDialog& dialog = Open();
  Panel& graph = FindControl(dialog, "BandwidthUsageHistory");
  // Near the right end, where a bar and its spacing take four pixels.
  const auto drawsLine = [&] {
    // Four neighbouring pixels cover one bar and its gap, so a drawn bar is hit wherever it
    // happens to begin.
    for (int x = 400; x < 404; ++x) {
      if (Automation().GetPixel(graph.GetRuntimePanel(), {x, 60}) == graph.GetFgColor())
        return true;
    }
    return false;
  };
  // 66,750 bytes times eight are 534,000 bits. A single measurement has to give the full rate in
  // both places, not one thinned out over time that was not yet measured.
  Download({{kFreeCache, 66'750}}, 1);
  EXPECT_THAT(ShownText(dialog), HasSubstr(TextOf("#Tovek_NetworkUsageInfo", "534.0 kb/s")));
  EXPECT_EQ(Scale(dialog), "768 kb/s");

  // A steady rate draws a steady line.
  Download({{kFreeCache, 66'750}}, 20);
  EXPECT_EQ(Scale(dialog), "768 kb/s");
  EXPECT_TRUE(drawsLine());
  ExpectComplete(dialog, "monitor-steady");
}

TEST_F(MonitorTest, ASelectedGameOpensItsProperties) {
  Library();
  Install(sample::kFreeGame);
  CTovekMonitorDialog& dialog = Open();
  Download({{kFreeCache, 1000}}, 1);
  // The button has nothing to act on until a row is selected, which the first click of the double
  // click does.
  EXPECT_FALSE(FindControl(dialog, "Button2").IsEnabled());

  auto& list = Find<ListPanel>(dialog, "UpdateList");
  const Rect cell = list.GetCellBounds(0, 1).value();
  DoubleClick(list, {cell.x + 4, cell.y + 4});
  EXPECT_TRUE(FindControl(dialog, "Button2").IsEnabled());
  EXPECT_NE(ShownWindow<CGamePropertiesDialog>(), nullptr);
}

TEST_F(MonitorTest, TheTrayFollowsTheAverageEveryTwoSecondsWhileTheDialogIsHidden) {
  auto* root = new MessageLog;
  // The log takes the place of the root panel, so the messages meant for the tray icon arrive
  // there.
  GetSurface()->SetEmbeddedPanel(root->GetRuntimePanel());
  EXPECT_FALSE(GetMonitorUIModule().Activate());
  EXPECT_FALSE(Link().IsVisible());
  Wait(1900);
  // Still short of two seconds, so there has been one message and not yet a second.
  EXPECT_THAT(root->Take("SetNotifyIcon"), ElementsAre("SetNotifyIcon frame=0"));

  // About six billion bytes in one step, more than 32 bits can hold. The burst counts in the
  // average for five updates, its own and four empty ones, and the sixth goes back to frame 0.
  Download({{kFreeCache, 3'000'000'000}}, 1);
  Download({}, 4);
  EXPECT_EQ(root->Take("SetNotifyIcon"), std::vector<std::string>(5, "SetNotifyIcon frame=1"));
  Download({}, 1);
  GoOffline();
  Download({}, 1);
  EXPECT_THAT(root->Take("SetNotifyIcon"),
              ElementsAre("SetNotifyIcon frame=0", "SetNotifyIcon frame=2"));
}

TEST_F(MonitorTest, OfflineItSaysSoAndListsNothing) {
  Install(sample::kFreeGame);
  GoOffline();
  CTovekMonitorDialog& dialog = Open();
  Download({{kFreeCache, 1000}}, 3);
  EXPECT_EQ(dialog.GetTitle(), TextOf("#Tovek_MonitorTitle_Offline"));
  EXPECT_THAT(ShownText(dialog), HasSubstr(TextOf("#Tovek_MonitorScanning_Offline")));
  EXPECT_THAT(Rows(dialog), IsEmpty());
}

TEST_F(MonitorTest, ItFollowsADownloadOfTheLocalEngineToItsEnd) {
  // The fixture's answers have to go first, because their maps stay empty here and the monitor
  // would see no progress. At 32 MB a second the download ends soon.
  ScriptOf(TovekGetTotalUpdateStats).replacement.reset();
  ScriptOf(TovekGetAppUpdateStats).replacement.reset();
  engine.Configure("KilobytesPerSecond", 32 * 1024);
  LogIn();
  CTovekMonitorDialog& dialog = Open();
  engine.BeginInstall(sample::kFreeGame);
  Refresh();
  ASSERT_TRUE(Game(sample::kFreeGame).StartLoadingCache());
  EXPECT_TRUE(WaitUntil([&] {
    // The monitor only measures when the clock moves, so each attempt takes one update along.
    Download({}, 1);
    return Rows(dialog) == std::vector<std::string>{"Lantern Tide, complete, 100%"};
  }));
}

TEST_F(MonitorTest, ANewSponsorReplacesTheBanner) {
  CTovekMonitorDialog& dialog = Open();
  // Read before the address changes, since the test compares the same pixel before and after.
  const Color before = Automation().GetPixel(PageOf(dialog).GetRuntimePanel(), {200, 4});
  WriteFile("sponsor.html", "<body bgcolor='#0000ff'>Sponsor</body>");
  NameSponsor(engine, "file://" + std::filesystem::absolute("sponsor.html").string());
  PostNotification(EngineNotification::kSponsorChanged, sample::kFreeGame);
  // The notification waits in a queue until this frame, and Settle then lets the page load and
  // paint.
  GetTovekStartup().RunFrame();
  Settle();
  EXPECT_NE(Automation().GetPixel(PageOf(dialog).GetRuntimePanel(), {200, 4}), before);
}

}  // namespace
}  // namespace test
