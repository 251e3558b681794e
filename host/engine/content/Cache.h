#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "host/engine/content/CacheFiles.h"

namespace engine {

struct App;

// Where the caches' files lie, and the folders that their apps run in.
struct CacheFolders {
  CacheFolders(const std::filesystem::path& caches, const std::filesystem::path& apps)
      : caches(caches), apps(apps), files(caches) {}

  std::filesystem::path FileOf(const App& app) const;
  std::filesystem::path AppFolderOf(const App& app) const;
  // The same as text, into `room`, which spares a path's parts.
  const std::string& AppFolderOf(const App& app, std::string& room) const;

  const std::filesystem::path caches;
  const std::filesystem::path apps;
  CacheFiles files;
};

// The local copy of one catalogue folder. Its file holds a stamp of the folder's listing, then the
// folder's files one after another, then padding. It is filled from the front, so its length says
// how much is loaded; once it is whole, the files are unpacked into the folder that the app runs
// in.
//
// The library keeps a cache for every app, so a cache keeps no paths of its own: it finds them
// from the app and the folders, which must outlive it.
class Cache {
 public:
  Cache(const App& app, CacheFolders& folders);

  // What a cache of an app without files holds.
  static uint64_t TotalBytesWithoutFiles(const App& app);
  static int Megabytes(uint64_t bytes);

  bool Exists() const;
  uint64_t TotalBytes() const { return totalBytes_; }
  int TotalMegabytes() const;
  // 0 when the catalogue's files have changed since they were loaded.
  uint64_t LoadedBytes() const;
  bool IsComplete() const { return LoadedBytes() == totalBytes_; }
  bool IsTooLong() const { return LoadedBytes() > totalBytes_; }
  // What `Download` has fetched during this run.
  uint64_t ReceivedBytes() const { return receivedBytes_; }

  // Begins the file, unless it holds some of the current content already.
  void Create();
  // Fetches up to that many further bytes.
  void Download(uint64_t count);
  // Takes what it can from a folder that has the same files.
  void Import(const std::filesystem::path& folder);
  // Compares one chunk with the catalogue and drops everything from a bad chunk on. Answers where
  // to go on, which is `TotalBytes` when all has been checked.
  uint64_t Repair(uint64_t offset);
  // Unpacks the files that are missing, and those that an interrupted update has left old.
  void RestoreFiles() const;
  // With the unpacked files, but not with those that the game or the user has added.
  void Delete();

 private:
  struct Entry {
    std::string name;  // Relative to the folder; a path's parts would cost far more to keep.
    uint64_t offset = 0;
    uint64_t size = 0;
    std::filesystem::perms permissions{};
  };

  std::filesystem::path File() const { return folders_.FileOf(app_); }
  std::filesystem::path AppFolder() const { return folders_.AppFolderOf(app_); }
  std::string ReadSource(uint64_t offset, uint64_t count) const;
  bool ImportFile(const Entry& entry, const std::filesystem::path& file);
  void UnpackIfComplete() const;
  void Unpack(const Entry& entry) const;

  const App& app_;
  CacheFolders& folders_;
  std::string stamp_;
  std::vector<Entry> entries_;
  uint64_t totalBytes_ = 0;
  std::atomic<uint64_t> receivedBytes_ = 0;
};

}  // namespace engine
