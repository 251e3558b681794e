#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

class CGameInfo;

// Rates are in bytes per second, and times in seconds of the frame clock.

// The rate of all downloads together, averaged over the last few samples.
class TotalRate {
 public:
  explicit TotalRate(double now);

  // True when a rate was measured: the engine has told its count now and at the sample before.
  bool Sample(double now);
  std::int64_t GetAverage() const { return average_; }

 private:
  std::optional<std::uint64_t> lastBytes_;
  double lastTime_;
  std::deque<std::int64_t> samples_;
  std::int64_t average_ = 0;
};

// The rate of each cache, to be shared out among the games. A cache that several games use counts
// for only one of them.
class CacheRates {
 public:
  struct Share {
    std::int64_t rate = 0;
    bool hasLoaded = false;  // Whether any of the caches has been seen to grow.
  };

  // Does nothing once there are rows.
  void FindCaches();
  // Answers the sum of the rates. Each can then be taken once.
  std::int64_t Measure(double now);
  Share TakeShare(const CGameInfo& game);

 private:
  struct CacheRateRow {
    int cacheId = 0;
    int gameId = 0;  // Whose primary cache it is; 0 for none.
    std::uint64_t lastBytes = 0;
    double lastTime = -1;
    std::int64_t rate = 0;
    bool hasPreviousSample = false;
    bool assigned = false;
  };

  static void Measure(CacheRateRow& row, double now);

  std::vector<CacheRateRow> rows_;
};
