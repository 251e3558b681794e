#include "TovekUI/shared/statistics/UsageStatsReporter.h"

#include <algorithm>
#include <ctime>
#include <limits>

#include "Common/Misc/Random.h"
#include "Common/Network/datagram/NetAPI.h"
#include "Interfaces/debug/Debug.h"
#include "Interfaces/engine/Engine.h"
#include "OrrickProto/Client/FindTovekServers/FindTovekServers.h"
#include "TovekUI/document/TovekDoc.h"
#include "TovekUI/shared/RegistryValue.h"
#include "TovekUI/shared/statistics/Reports.h"

namespace {

constexpr int kStopped = 0;
constexpr int kReported = -1;
constexpr int kMostSeconds = 1'000'000;
constexpr int kMostDependencies = 255;  // Their count is one byte.

// A timer's two values in the registry.
struct StoredTimer {
  StoredTimer(int appId, UsageTimerKind kind)
      : start(AppValue(appId, Prefix(kind) + "StartTime")),
        aggregate(AppValue(appId, Prefix(kind) + "AggTime")) {}

  static std::string Prefix(UsageTimerKind kind) {
    return kind == UsageTimerKind::kPreparation ? "MFP" : "Cache";
  }

  RegistryValue start;      // Calendar time.
  RegistryValue aggregate;  // The seconds of earlier runs.
};

// A stretch that cannot be true, as after the clock was set, adds nothing.
int AddSecondsSince(int start, int aggregate) {
  const std::int64_t elapsed = start > 0 ? std::time(nullptr) - start : 0;
  if (elapsed < 0 || elapsed > kMostSeconds) return aggregate;
  return static_cast<int>(
      std::min<std::int64_t>(aggregate + elapsed, std::numeric_limits<int>::max()));
}

// 0 when it cannot be told.
int GetContentServerOf(const CGameInfo& game, int dependencyIndex) {
  if (dependencyIndex >= game.GetDependencyCount()) return 0;
  const int cacheId = game.GetDependencyAppId(dependencyIndex);
  if (!GetTovekDoc().IsKnownApp(cacheId)) {
    Error("Invalid app cache dependency %i for app %i\n", cacheId, game.GetAppId());
    return 0;
  }
  EngineContentServer server;
  std::int32_t serverId = 0;
  EngineError error;
  return TovekGetContentServerInfo(cacheId, &server, &serverId, &error) ? serverId : 0;
}

}  // namespace

UsageStatsReporter& GetUsageStatsReporter() {
  static UsageStatsReporter reporter;
  return reporter;
}

void UsageStatsReporter::StartTimer(Timer timer) {
  const StoredTimer stored(timer.appId, timer.kind);
  if (running_.contains(timer) || stored.aggregate.GetInt() == kReported) return;
  running_.insert(timer);
  stored.start.SetInt(static_cast<int>(std::time(nullptr)));
  serversFetched_ = false;
}

void UsageStatsReporter::StopTimer(Timer timer) {
  if (!running_.erase(timer)) return;
  const StoredTimer stored(timer.appId, timer.kind);
  const std::optional<int> start = stored.start.GetInt();
  if (!start) return;
  if (const int aggregate = stored.aggregate.GetInt().value_or(0); aggregate >= 0) {
    stored.aggregate.SetInt(AddSecondsSince(*start, aggregate));
  }
  stored.start.SetInt(kStopped);
}

void UsageStatsReporter::StopAllTimers() {
  for (const CGameInfo& game : GetTovekDoc().GetGames()) {
    StopPlayTimer(game.GetAppId());
    StopCacheTimer(game.GetAppId());
  }
}

void UsageStatsReporter::StopAndReport(Timer timer) {
  if (!running_.contains(timer)) return;
  const StoredTimer stored(timer.appId, timer.kind);
  const std::optional<int> start = stored.start.GetInt();
  if (!start) return;
  SendReport(timer, AddSecondsSince(*start, stored.aggregate.GetInt().value_or(0)));
  stored.start.SetInt(kReported);
  stored.aggregate.SetInt(kReported);
}

void UsageStatsReporter::SendReport(Timer timer, int seconds) {
  const CGameInfo* game = GetTovekDoc().FindGame(timer.appId);
  if (!serversFetched_ || servers_.empty() || !game || seconds < 1 || seconds > kMostSeconds)
    return;
  running_.erase(timer);

  const int drawn = common::RandomInt(0, static_cast<int>(servers_.size()) - 1);
  const auto server = common::GetNetAPI().ParseAddress(servers_[static_cast<std::size_t>(drawn)]);
  if (!server) return;
  const CAppRecord* app = GetTovekDoc().FindAppRecord(timer.appId);
  if (!app) return Error("Invalid cache id %i\n", timer.appId);

  common::CMsgBuffer& report = socket_.GetSendBuffer();
  BeginReport(report, ReportType::kUsage);
  report.WriteInt32(timer.appId);
  report.WriteInt32(seconds);
  report.WriteByte(static_cast<int>(timer.kind));
  const int dependencyCount = std::min(app->GetDependencyCount(), kMostDependencies);
  report.WriteByte(dependencyCount);
  for (int i = 0; i < dependencyCount; ++i)
    report.WriteInt32(GetContentServerOf(*game, i));
  socket_.SendTo(*server);
}

void UsageStatsReporter::RunFrame() {
  if (running_.empty()) return;
  if (!serversFetched_) FetchServers();
  socket_.ProcessReceivedMessages();  // No answer is expected: this discards them.
}

void UsageStatsReporter::FetchServers() {
  constexpr auto kKind = orrick::ServerKind::kStatistics;
  const int count = orrick::GetNumFoundServers(kKind);
  if (count == orrick::kLookupRunning) return;
  servers_.clear();
  for (int i = 0; i < count; ++i)
    servers_.push_back(orrick::GetFoundServerIPAddrPort(kKind, i).ipAddrPort);
  serversFetched_ = true;
}
