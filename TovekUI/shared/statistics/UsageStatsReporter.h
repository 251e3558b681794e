#pragma once

#include <set>
#include <string>
#include <vector>

#include "Common/Network/datagram/Socket.h"

enum class UsageTimerKind { kPreparation = 0, kCacheLoading = 1 };

// Measures, once for each game, how long it took to become ready to play and to load its cache,
// and sends each time to a statistics server. A stopped timer keeps its seconds in the registry,
// so a measurement can span runs of the client. For the GUI thread only.
class UsageStatsReporter {
 public:
  // A timer that runs already, or has been reported, is left alone.
  void StartPlayTimer(int appId) { StartTimer({appId, UsageTimerKind::kPreparation}); }
  void StartCacheTimer(int appId) { StartTimer({appId, UsageTimerKind::kCacheLoading}); }

  void StopPlayTimer(int appId) { StopTimer({appId, UsageTimerKind::kPreparation}); }
  void StopCacheTimer(int appId) { StopTimer({appId, UsageTimerKind::kCacheLoading}); }
  void StopAllTimers();

  // These end the measurement for good, even when no server is known.
  void StopAndReportPlayTime(int appId) { StopAndReport({appId, UsageTimerKind::kPreparation}); }
  void StopAndReportCacheTime(int appId) { StopAndReport({appId, UsageTimerKind::kCacheLoading}); }

  // Looks for the servers while a timer runs. Never waits.
  void RunFrame();

 private:
  struct Timer {
    int appId;
    UsageTimerKind kind;

    auto operator<=>(const Timer&) const = default;
  };

  void StartTimer(Timer timer);
  void StopTimer(Timer timer);
  void StopAndReport(Timer timer);
  void SendReport(Timer timer, int seconds);
  void FetchServers();

  std::set<Timer> running_;
  bool serversFetched_ = false;
  std::vector<std::string> servers_;
  common::CSocket socket_{"stats reporting"};
};

UsageStatsReporter& GetUsageStatsReporter();
