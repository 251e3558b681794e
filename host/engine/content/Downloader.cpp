#include "host/engine/content/Downloader.h"

#include <algorithm>
#include <chrono>

#include "host/engine/EngineFailure.h"
#include "host/engine/Notifier.h"
#include "host/engine/content/Cache.h"

namespace engine {

namespace {

constexpr int kChunksPerSecond = 20;
constexpr auto kChunkInterval =
    std::chrono::milliseconds(std::chrono::seconds(1)) / kChunksPerSecond;
constexpr uint64_t kLargestChunkBytes = 16 * 1024 * 1024;

// Loads a chunk of the first cache that lacks any. Answers `kRunning` while more is missing.
EngineError LoadSome(const std::vector<Cache*>& caches, uint64_t count) {
  bool complete = false;
  const EngineError error = Attempt([&] {
    const auto cache = std::ranges::find_if_not(caches, &Cache::IsComplete);
    if (cache != caches.end()) (*cache)->Download(count);
    complete = std::ranges::all_of(caches, &Cache::IsComplete);
  });
  return complete || error.Failed() ? error : EngineError::From(EngineCode::kRunning);
}

}  // namespace

Downloader::Downloader(uint64_t bytesPerSecond, const Notifier& notifier)
    : bytesPerSecond_(bytesPerSecond), notifier_(notifier) {
  if (bytesPerSecond_ != 0) thread_ = std::jthread([this](std::stop_token stop) { Run(stop); });
}

void Downloader::Start(int appId, std::vector<Cache*> caches, Priority priority) {
  {
    const std::lock_guard lock(mutex_);
    const auto queued = std::ranges::find(jobs_, appId, &Job::appId);
    auto place = queued == jobs_.end() ? queued : jobs_.erase(queued);
    if (priority == Priority::kFirst) place = jobs_.begin();
    jobs_.insert(place, {appId, std::move(caches)});
  }
  wake_.notify_one();
  while (bytesPerSecond_ == 0 && LoadChunk(kLargestChunkBytes)) {
  }
}

void Downloader::Stop(int appId) {
  const std::scoped_lock lock(cacheMutex_, mutex_);
  if (std::erase_if(jobs_, [&](const Job& job) { return job.appId == appId; }) != 0) {
    results_[appId] = EngineError::From(EngineCode::kCacheInterrupted, "The download was stopped.");
  }
}

EngineError Downloader::GetState(int appId) const {
  const std::lock_guard lock(mutex_);
  if (std::ranges::count(jobs_, appId, &Job::appId) != 0) {
    return EngineError::From(EngineCode::kRunning);
  }
  return results_.contains(appId) ? results_.at(appId) : EngineError();
}

void Downloader::Run(const std::stop_token& stop) {
  const uint64_t chunk = std::min(bytesPerSecond_ / kChunksPerSecond, kLargestChunkBytes);
  std::unique_lock lock(mutex_);
  while (!stop.stop_requested() && wake_.wait(lock, stop, [this] { return !jobs_.empty(); })) {
    const auto nextChunk = std::chrono::steady_clock::now() + kChunkInterval;
    lock.unlock();
    LoadChunk(chunk);
    lock.lock();
    wake_.wait_until(lock, stop, nextChunk, [] { return false; });
  }
}

bool Downloader::LoadChunk(uint64_t count) {
  const std::lock_guard writing(cacheMutex_);
  std::unique_lock lock(mutex_);
  if (jobs_.empty()) return false;
  const Job job = jobs_.front();
  lock.unlock();

  const EngineError state = LoadSome(job.caches, count);
  if (state.IsRunning()) return true;

  lock.lock();
  // A job that was started again meanwhile, with other caches, is not done yet.
  const auto isDone = [&](const Job& other) {
    return other.appId == job.appId && other.caches == job.caches;
  };
  if (std::erase_if(jobs_, isDone) == 0) return true;
  results_[job.appId] = state;
  if (state.Succeeded()) notifier_.Send(EngineNotification::kCacheLoaded, job.appId);
  return true;
}

}  // namespace engine
