#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "Interfaces/engine/EngineError.h"

namespace engine {

class Cache;
class Notifier;

// Fills the caches of one app after another on a thread of its own, at a set rate.
class Downloader {
 public:
  // At a rate of 0 there is no thread: `Start` does the whole download.
  Downloader(uint64_t bytesPerSecond, const Notifier& notifier);

  enum class Priority { kLast, kFirst };
  void Start(int appId, std::vector<Cache*> caches, Priority priority);
  void Stop(int appId);
  // `kRunning` while the app waits or loads; afterwards how its last download ended.
  EngineError GetState(int appId) const;

  // Keeps the thread away from every cache for as long as the lock is held.
  [[nodiscard]] std::unique_lock<std::mutex> Pause() { return std::unique_lock(cacheMutex_); }

 private:
  struct Job {
    int appId = 0;
    std::vector<Cache*> caches;
  };

  void Run(const std::stop_token& stop);
  // False when there is nothing to do.
  bool LoadChunk(uint64_t count);

  const uint64_t bytesPerSecond_;
  const Notifier& notifier_;
  std::mutex cacheMutex_;     // Held while a cache is written. Taken before `mutex_`.
  mutable std::mutex mutex_;  // Guards the two below.
  std::deque<Job> jobs_;
  std::map<int, EngineError> results_;
  std::condition_variable_any wake_;
  std::jthread thread_;
};

}  // namespace engine
