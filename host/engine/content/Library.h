#pragma once

#include <filesystem>
#include <map>
#include <vector>

#include "Interfaces/engine/EngineRecords.h"
#include "host/engine/Calls.h"
#include "host/engine/Database.h"
#include "host/engine/content/Cache.h"
#include "host/engine/content/Downloader.h"

namespace engine {

class Catalogue;

// The apps on this machine: which caches each needs, and loading, repairing and deleting them.
class Library {
 public:
  Library(const Catalogue& catalogue, Database& database, const Notifier& notifier,
          const std::filesystem::path& dataFolder);

  const std::filesystem::path& CacheFolder() const { return folders_.caches; }
  std::filesystem::path AppFolder(const App& app) const { return folders_.AppFolderOf(app); }
  const std::string& AppFolder(const App& app, std::string& room) const {
    return folders_.AppFolderOf(app, room);
  }
  // Lists the cache files again, which sees those that others have added or removed.
  void ListCacheFiles() { folders_.files.List(); }

  // These four concern the app's primary cache, and look at its files only when they must.
  bool HasCacheFile(const App& app);
  uint64_t GetLoadedBytes(const App& app);
  int GetTotalMegabytes(const App& app);
  // The size on disk: that of the whole cache once it has a file, else 0.
  int GetCacheMegabytes(const App& app);
  // What its downloads have fetched during this run.
  uint64_t GetReceivedBytes(const App& app) const;

  // The caches that the client has added, such as a language's, and then the required ones.
  std::vector<EngineAppDependency> GetDependencies(const App& app) const;
  void AddDependency(const App& app, int cacheId);
  void RemoveDependency(const App& app, const EngineAppDependency& dependency);

  EngineUpdateStats GetLoaded(const App& app);
  // The same, given the app's dependencies.
  EngineUpdateStats GetLoaded(const std::vector<EngineAppDependency>& dependencies);
  bool IsComplete(const App& app);
  // Of every app.
  uint64_t GetReceivedBytes() const;

  // An app goes on loading in later runs until it is stopped.
  void StartLoading(const App& app);
  void StopLoading(const App& app);
  std::vector<int> GetLoadingApps() const;

  // These three concern only the app's primary cache.
  void CreateCache(const App& app);
  void ImportCache(const App& app, const std::filesystem::path& folder);
  void DeleteCache(const App& app);

  // Calls that take a while.
  CallStep LoadNow(const App& app);
  CallStep Repair(const App& app);

  // Fails unless all of the app is loaded.
  void PrepareToRun(const App& app);

 private:
  Cache& PrimaryCache(const App& app);
  Cache& GetCache(int id);
  std::vector<Cache*> GetCaches(const App& app);
  // Of the cache app's own files, without a cache where they are known to be none.
  uint64_t GetTotalBytes(const App& cache);
  uint64_t GetLoadedBytesOf(const App& cache);
  void Enqueue(const App& app, Downloader::Priority priority);

  const Catalogue& catalogue_;
  Database& database_;
  CacheFolders folders_;
  // Made when first needed, as each lists the files of its app.
  std::map<int, Cache> caches_;
  Downloader downloader_;
  // Each app's added caches, in the order of their ids.
  mutable CachedRead<std::multimap<int, int>> addedCaches_;
};

}  // namespace engine
