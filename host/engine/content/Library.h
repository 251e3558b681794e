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
  Cache& PrimaryCache(const App& app);

  // The caches that the client has added, such as a language's, and then the required ones.
  std::vector<EngineAppDependency> GetDependencies(const App& app) const;
  void AddDependency(const App& app, int cacheId);
  void RemoveDependency(const App& app, const EngineAppDependency& dependency);

  EngineUpdateStats GetLoaded(const App& app);
  bool IsComplete(const App& app);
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
  Cache& GetCache(int id);
  std::vector<Cache*> GetCaches(const App& app);
  void Enqueue(const App& app, Downloader::Priority priority);

  const Catalogue& catalogue_;
  Database& database_;
  const CacheFolders folders_;
  std::map<int, Cache> caches_;
  Downloader downloader_;
  // Each app's added caches, in the order of their ids.
  mutable CachedRead<std::multimap<int, int>> addedCaches_;
};

}  // namespace engine
