#include "TovekUI/shell/monitor/TransferRates.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <utility>

#include "Interfaces/engine/Engine.h"
#include "TovekUI/document/TovekDoc.h"
#include "TovekUI/shared/Client.h"

namespace {

constexpr std::size_t kSampleWindow = 5;
constexpr double kMinSecondsBetweenSamples = 0.001;

std::optional<std::uint64_t> GetTotalBytes() {
  if (GetClient().IsEngineShutDown()) return std::nullopt;
  EngineUpdateStats stats;
  EngineError error;
  if (!TovekGetTotalUpdateStats(&stats, &error)) return std::nullopt;
  return stats.total;
}

// 0 when the count went backwards.
std::int64_t GetRate(std::uint64_t before, std::uint64_t after, double seconds) {
  constexpr double kMaxRate = 1e15;  // Keeps sums and bit rates in range.
  if (after < before) return 0;
  return static_cast<std::int64_t>(
      std::min(static_cast<double>(after - before) / seconds, kMaxRate));
}

int FindGameOfPrimaryCache(int cacheId) {
  for (const CGameInfo& game : GetTovekDoc().GetGames()) {
    if (game.GetPrimaryCacheId() == cacheId && !game.IsComingSoon()) return game.GetAppId();
  }
  return 0;
}

bool IsInstalledGame(int appId) {
  const CGameInfo* game = GetTovekDoc().FindGame(appId);
  return game && game->HasLocalCache();
}

}  // namespace

TotalRate::TotalRate(double now) : lastBytes_(GetTotalBytes()), lastTime_(now) {}

bool TotalRate::Sample(double now) {
  const std::optional<std::uint64_t> bytes = GetTotalBytes();
  if (!bytes || now - lastTime_ <= kMinSecondsBetweenSamples) return false;
  const std::optional<std::uint64_t> before = std::exchange(lastBytes_, bytes);
  const double seconds = now - std::exchange(lastTime_, now);
  if (!before) return false;

  samples_.push_back(GetRate(*before, *bytes, seconds));
  if (samples_.size() > kSampleWindow) samples_.pop_front();
  average_ = std::reduce(samples_.begin(), samples_.end()) / std::ssize(samples_);
  return true;
}

void CacheRates::FindCaches() {
  if (!rows_.empty()) return;
  for (const CAppRecord& app : GetTovekDoc().GetAppRecords()) {
    const int id = app.GetAppId();
    if (app.GetFullCacheSize() == 0 || GetTovekDoc().IsGame(id)) continue;
    rows_.push_back({.cacheId = id, .gameId = FindGameOfPrimaryCache(id)});
  }
}

std::int64_t CacheRates::Measure(double now) {
  std::int64_t total = 0;
  for (CacheRateRow& row : rows_) {
    Measure(row, now);
    if (!row.assigned) total += row.rate;
  }
  return total;
}

void CacheRates::Measure(CacheRateRow& row, double now) {
  row.assigned = true;
  const CAppRecord* cache = GetTovekDoc().FindAppRecord(row.cacheId);
  if (!cache || !cache->IsSubscribed()) return;
  const auto stats = cache->GetUpdateStats(EngineUpdateKind::kTransferred);
  if (!stats || stats->total == 0 || now - row.lastTime <= kMinSecondsBetweenSamples) return;

  row.assigned = false;
  const std::int64_t rate = GetRate(row.lastBytes, stats->total, now - row.lastTime);
  row.rate = row.hasPreviousSample ? rate : 0;
  if (rate == 0) return;  // The next measurement spans a longer time.
  row.lastBytes = stats->total;
  row.lastTime = now;
  row.hasPreviousSample = true;
}

CacheRates::Share CacheRates::TakeShare(const CGameInfo& game) {
  Share share;
  for (CacheRateRow& row : rows_) {
    if (row.assigned || !game.UsesCache(row.cacheId)) continue;
    if (row.gameId != game.GetAppId() && IsInstalledGame(row.gameId)) continue;
    row.assigned = true;
    share.rate += row.rate;
    share.hasLoaded |= row.hasPreviousSample;
  }
  return share;
}
