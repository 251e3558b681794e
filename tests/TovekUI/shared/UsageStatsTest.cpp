#include <ctime>
#include <vector>

#include "TovekUI/games/launch/JoinGameDialog.h"
#include "TovekUI/games/library/GamesDialog.h"
#include "TovekUI/shared/RegistryValue.h"
#include "TovekUI/shared/statistics/UsageStatsReporter.h"
#include "TovekUI/shell/startup/Notifications.h"
#include "TovekUI/shell/startup/TovekStartup.h"
#include "tests/support/client/ClientTest.h"
#include "tests/support/network/StatisticsServer.h"

namespace test {
namespace {

using namespace sample;
using testing::AllOf;
using testing::Ge;
using testing::Le;
using testing::Optional;

class UsageStatsTest : public ClientTest {
 protected:
  static RegistryValue Value(std::string_view name) { return AppValue(kFreeGame, name); }
  static int Now() { return static_cast<int>(std::time(nullptr)); }

  // Makes a running timer stand at exactly this many seconds.
  static void Freeze(const std::string& prefix, int seconds) {
    Value(prefix + "StartTime").SetInt(0);
    Value(prefix + "AggTime").SetInt(seconds);
  }
  void FindServers() {
    FinishLookup();
    reporter.RunFrame();
  }
  void BeginLaunch() {
    Install(kFreeGame);
    engine.Hold(TovekWaitForAppReadyToLaunch);
    Library().LaunchGame(kFreeGame, "", /*checkVideoDriver=*/true);
    Settle();
  }

  StatisticsServer server;
  UsageStatsReporter& reporter = GetUsageStatsReporter();
};

TEST_F(UsageStatsTest, ALaunchReportsBothTimesOnce) {
  BeginLaunch();
  engine.Replace(TovekGetContentServerInfo, [](int cacheId, auto*, int* serverId, auto*) {
    *serverId = 0x0A0B0C0D;
    return cacheId == kSharedSounds;
  });
  ASSERT_THAT(Game(kFreeGame).GetDependencies(),
              testing::ElementsAre(PrimaryCacheOf(kFreeGame), kSharedSounds));
  FindServers();
  Freeze("MFP", 130);
  engine.Release(TovekWaitForAppReadyToLaunch);
  ASSERT_TRUE(WaitUntil([] { return !ShownWindow<CJoinGameDialog>(); }));
  EXPECT_EQ(server.Receive(), Hex("61 0a 01  0a000000 82000000 00  02 00000000 0d0c0b0a"));

  FindServers();
  Freeze("Cache", 1'000'000);
  PostNotification(EngineNotification::kCacheLoaded, kFreeGame);
  GetTovekStartup().RunFrame();
  EXPECT_EQ(server.Receive(), Hex("61 0a 01  0a000000 40420f00 01  02 00000000 0d0c0b0a"));

  reporter.StartPlayTimer(kFreeGame);
  reporter.StartCacheTimer(kFreeGame);
  for (const char* name : {"MFPStartTime", "MFPAggTime", "CacheStartTime", "CacheAggTime"})
    EXPECT_EQ(Value(name).GetInt(), -1) << name;
}

TEST_F(UsageStatsTest, CancellingAndQuittingKeepTheSecondsForLater) {
  const int began = Now();
  BeginLaunch();
  EXPECT_THAT(Value("MFPStartTime").GetInt(), Optional(AllOf(Ge(began), Le(Now()))));
  Value("MFPAggTime").SetInt(100);
  Value("MFPStartTime").SetInt(began - 30);
  reporter.StartPlayTimer(kFreeGame);  // It runs already.
  Click(*ShownWindow<CJoinGameDialog>(), "CloseButton");
  EXPECT_THAT(Value("MFPAggTime").GetInt(), Optional(AllOf(Ge(130), Le(130 + Now() - began))));
  EXPECT_EQ(Value("MFPStartTime").GetInt(), 0);

  // A clock that was set meanwhile adds nothing.
  for (const int start : {began - 1'000'001, began + 100'000}) {
    reporter.StartCacheTimer(kFreeGame);
    Value("CacheStartTime").SetInt(start);
    reporter.StopAllTimers();
    EXPECT_EQ(Value("CacheAggTime").GetInt(), 0);
    EXPECT_EQ(Value("CacheStartTime").GetInt(), 0);
  }
}

TEST_F(UsageStatsTest, ATimeThatCannotBeSentEndsTheMeasurementAllTheSame) {
  const auto report = [&](int seconds) {
    Freeze("MFP", seconds);
    reporter.StopAndReportPlayTime(kFreeGame);
    EXPECT_EQ(Value("MFPAggTime").GetInt(), -1);
    EXPECT_FALSE(server.TryReceive()) << seconds;
  };
  reporter.StartPlayTimer(kFreeGame);
  report(5);  // No server is known yet.
  FindServers();
  report(0);
  report(1'000'001);
}

TEST_F(UsageStatsTest, ANewListOfServersReplacesTheOld) {
  reporter.StartPlayTimer(kFreeGame);
  FindServers();
  const DirectoryServer refusing({.status = 0});
  orrick::UseDirectoryServers(refusing.Address().ToString());
  reporter.StartCacheTimer(kFreeGame);
  FindServers();
  Freeze("MFP", 1);
  reporter.StopAndReportPlayTime(kFreeGame);
  EXPECT_FALSE(server.TryReceive());
}

TEST_F(UsageStatsTest, ADependencyThatTheGameLacksIsSentAsZero) {
  static std::vector<EngineAppDependency> dependencies;
  engine.ChangeApps([](EngineAppSummary& app) {
    if (app.id != kFreeGame || app.dependencyCount < 2) return;
    dependencies.assign(app.dependencies, app.dependencies + app.dependencyCount);
    dependencies[1].cacheId = 29'999;  // Unknown to the client.
    app.dependencies = dependencies.data();
  });
  Refresh();
  reporter.StartPlayTimer(kFreeGame);
  FindServers();
  Freeze("MFP", 1);
  reporter.StopAndReportPlayTime(kFreeGame);
  EXPECT_EQ(server.Receive(), Hex("61 0a 01  0a000000 01000000 00  02 01000000 00000000"));
}

}  // namespace
}  // namespace test
