#include "host/engine/content/Library.h"

#include <algorithm>

#include "Interfaces/Text.h"
#include "host/engine/Catalogue.h"
#include "host/engine/Database.h"
#include "host/engine/EngineFailure.h"
#include "host/engine/Files.h"

namespace engine {

namespace fs = std::filesystem;

Library::Library(const Catalogue& catalogue, Database& database, const Notifier& notifier,
                 const fs::path& dataFolder)
    : catalogue_(catalogue),
      database_(database),
      folders_{dataFolder / "Caches", dataFolder / "Apps"},
      downloader_(catalogue.Settings().bytesPerSecond, notifier) {
  MakeFolders(folders_.caches);
}

bool Library::HasCacheFile(const App& app) {
  return folders_.files.MayExist(app.fileName) && PrimaryCache(app).Exists();
}

uint64_t Library::GetLoadedBytes(const App& app) {
  return GetLoadedBytesOf(catalogue_.GetApp(app.primaryCache));
}

int Library::GetTotalMegabytes(const App& app) {
  return Cache::Megabytes(GetTotalBytes(catalogue_.GetApp(app.primaryCache)));
}

int Library::GetCacheMegabytes(const App& app) {
  return HasCacheFile(app) ? GetTotalMegabytes(app) : 0;
}

uint64_t Library::GetReceivedBytes(const App& app) const {
  const auto found = caches_.find(app.primaryCache);
  return found == caches_.end() ? 0 : found->second.ReceivedBytes();
}

Cache& Library::PrimaryCache(const App& app) {
  return GetCache(app.primaryCache);
}

std::vector<EngineAppDependency> Library::GetDependencies(const App& app) const {
  std::vector<EngineAppDependency> dependencies;
  const auto& added = addedCaches_.Get(database_, 0, [&] {
    std::multimap<int, int> caches;
    for (const Database::Row& row :
         database_.Run("SELECT app, cache FROM added_caches ORDER BY app, cache"))
      caches.emplace(text::ParseInt(row[0]), text::ParseInt(row[1]));
    return caches;
  });
  for (auto [entry, end] = added.equal_range(app.id); entry != end; ++entry) {
    const int id = entry->second;
    if (catalogue_.IsCache(id)) dependencies.push_back({.cacheId = id, .isRequired = false});
  }
  for (const int id : app.caches) {
    dependencies.push_back({.cacheId = id, .isRequired = true});
  }
  return dependencies;
}

void Library::AddDependency(const App& app, int cacheId) {
  Require(catalogue_.IsCache(cacheId), EngineCode::kNotFound, "There is no such cache.");
  if (std::ranges::count(app.caches, cacheId) != 0) return;
  database_.Run("REPLACE INTO added_caches VALUES (?, ?)", {app.id, cacheId});
}

void Library::RemoveDependency(const App& app, const EngineAppDependency& dependency) {
  Require(!dependency.isRequired, EngineCode::kBadArgument, "The app needs that cache.");
  database_.Run("DELETE FROM added_caches WHERE app = ? AND cache = ?",
                {app.id, dependency.cacheId});
}

EngineUpdateStats Library::GetLoaded(const App& app) {
  return GetLoaded(GetDependencies(app));
}

EngineUpdateStats Library::GetLoaded(const std::vector<EngineAppDependency>& dependencies) {
  EngineUpdateStats stats;
  for (const EngineAppDependency& dependency : dependencies) {
    const App& cache = catalogue_.GetApp(dependency.cacheId);
    const uint64_t total = GetTotalBytes(cache);
    stats.total += total;
    stats.done += std::min(GetLoadedBytesOf(cache), total);
  }
  return stats;
}

bool Library::IsComplete(const App& app) {
  return std::ranges::all_of(GetCaches(app), &Cache::IsComplete);
}

uint64_t Library::GetReceivedBytes() const {
  uint64_t bytes = 0;
  for (const auto& [id, cache] : caches_) {
    bytes += cache.ReceivedBytes();
  }
  return bytes;
}

void Library::StartLoading(const App& app) {
  Enqueue(app, Downloader::Priority::kLast);
  database_.Run("REPLACE INTO loading_apps VALUES (?)", {app.id});
}

void Library::StopLoading(const App& app) {
  downloader_.Stop(app.id);
  database_.Run("DELETE FROM loading_apps WHERE app = ?", {app.id});
}

std::vector<int> Library::GetLoadingApps() const {
  std::vector<int> ids = database_.GetInts("SELECT app FROM loading_apps");
  std::erase_if(ids, [this](int id) { return !catalogue_.FindApp(id); });
  return ids;
}

void Library::CreateCache(const App& app) {
  const auto pause = downloader_.Pause();
  PrimaryCache(app).Create();
}

void Library::ImportCache(const App& app, const fs::path& folder) {
  const auto pause = downloader_.Pause();
  PrimaryCache(app).Import(folder);
}

void Library::DeleteCache(const App& app) {
  for (const App& user : catalogue_.Apps()) {
    const auto needed = GetDependencies(user);
    if (std::ranges::count(needed, app.primaryCache, &EngineAppDependency::cacheId) != 0) {
      StopLoading(user);
    }
  }
  const auto pause = downloader_.Pause();
  PrimaryCache(app).Delete();
}

CallStep Library::LoadNow(const App& app) {
  if (IsComplete(app)) return [] { return CallState{.result = {}}; };
  Enqueue(app, Downloader::Priority::kFirst);
  return [this, &app] {
    CallState state{.result = downloader_.GetState(app.id)};
    if (state.result.IsRunning()) state.work = GetLoaded(app);
    return state;
  };
}

CallStep Library::Repair(const App& app) {
  EngineUpdateStats work{.total = GetLoaded(app).total};
  return [this, caches = GetCaches(app), work, offset = uint64_t{0}]() mutable {
    const auto pause = downloader_.Pause();
    const uint64_t next = caches.back()->Repair(offset);
    work.done += next - offset;
    offset = next;
    if (offset == caches.back()->TotalBytes()) {
      caches.pop_back();
      offset = 0;
    }
    return CallState{EngineError::From(caches.empty() ? EngineCode::kOk : EngineCode::kRunning),
                     work};
  };
}

void Library::PrepareToRun(const App& app) {
  const auto pause = downloader_.Pause();
  Require(IsComplete(app), EngineCode::kCacheMissing, "The app is not fully loaded.");
  for (const Cache* cache : GetCaches(app)) {
    cache->RestoreFiles();
  }
}

Cache& Library::GetCache(int id) {
  const App& app = catalogue_.GetApp(id);
  return caches_.try_emplace(id, app, folders_).first->second;
}

uint64_t Library::GetTotalBytes(const App& cache) {
  if (const auto found = caches_.find(cache.id); found != caches_.end())
    return found->second.TotalBytes();
  if (cache.source == App::SourceFolder::kMissing) return Cache::TotalBytesWithoutFiles(cache);
  return GetCache(cache.id).TotalBytes();
}

uint64_t Library::GetLoadedBytesOf(const App& cache) {
  return folders_.files.MayExist(cache.fileName) ? GetCache(cache.id).LoadedBytes() : 0;
}

std::vector<Cache*> Library::GetCaches(const App& app) {
  std::vector<Cache*> caches;
  for (const EngineAppDependency& dependency : GetDependencies(app)) {
    caches.push_back(&GetCache(dependency.cacheId));
  }
  return caches;
}

void Library::Enqueue(const App& app, Downloader::Priority priority) {
  const std::vector<Cache*> caches = GetCaches(app);
  Require(std::ranges::none_of(caches, &Cache::IsTooLong), EngineCode::kCacheNeedsValidation,
          "A cache file is damaged.");
  Require(!catalogue_.Settings().offline || IsComplete(app), EngineCode::kOffline,
          "Nothing can be downloaded offline.");
  {
    const auto pause = downloader_.Pause();
    std::ranges::for_each(caches, &Cache::Create);
  }
  downloader_.Start(app.id, caches, priority);
}

}  // namespace engine
