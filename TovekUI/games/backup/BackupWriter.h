#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TovekUI/games/backup/BackupPlan.h"
#include "host/os/files/OpenFile.h"

// Why a backup could not be made: the token of a text with "%file%" in it, and that file.
struct BackupFailure {
  std::string_view token;
  std::string file;
};

// Writes the disks of a backup, a chunk at a time. Unless it has finished, its files go with it.
// The next few chunks of a cache are read and compressed on threads of their own meanwhile.
class CBackupWriter {
 public:
  explicit CBackupWriter(BackupPlan plan);
  CBackupWriter(const CBackupWriter&) = delete;
  CBackupWriter& operator=(const CBackupWriter&) = delete;
  ~CBackupWriter();

  // What the writer of a client that was killed left: its temporary disks and the manifest.
  static void RemoveLeftovers();

  // Both throw `BackupFailure`, after which the writer is good for nothing more.
  void Start();
  void WriteChunk();

  // True once the disks have their final names.
  bool IsFinished() const { return finished_; }

  // These three are about the cache in hand, so only for a started writer that has not finished.
  const std::string& GetCacheName() const { return caches_[currentCache_].name; }
  bool IsAtStartOfCache() const { return cacheBytesDone_ == 0; }
  float GetCacheProgress() const;

  float GetTotalProgress() const;

 private:
  struct Cache {
    std::string name;
    std::filesystem::path path;
    std::int64_t size = 0;
  };

  // What became of a chunk: its record, unless it could not be read or stored.
  struct Made {
    bool read = false;
    std::optional<std::string> record;
  };
  struct Pending {
    std::int64_t size = 0;
    std::future<Made> made;
  };

  void ListCaches();
  void StartChunks();
  void WriteRestoreProgram();
  void WriteManifest();
  void BeginCacheOrFinish();
  void BeginNextDisk();
  void BeginEntry(const std::string& name);
  void GiveFinalNames();
  const std::filesystem::path& AddDisk();
  void CheckWritten(bool written) const;

  BackupPlan plan_;
  std::vector<Cache> caches_;
  std::vector<std::filesystem::path> disks_;  // Where each one is now.
  std::size_t currentCache_ = 0;
  std::optional<os::OpenFile> cacheFile_;
  std::int64_t cacheBytesDone_ = 0;
  std::int64_t cacheBytesStarted_ = 0;
  // In file order. Each one reads the cache file, so they go first.
  std::deque<Pending> pending_;
  // One chunk in flight for each core that the process may run on, up to a few.
  unsigned chunksInFlight_;
  std::int64_t totalBytesDone_ = 0;
  bool finished_ = false;
};
