// A game's caches: which it needs, how much of them is here, and those of the user's language.

#include <algorithm>
#include <set>

#include "Interfaces/Text.h"
#include "Interfaces/debug/Debug.h"
#include "TovekUI/document/Elements.h"
#include "TovekUI/document/GameInfo.h"
#include "TovekUI/document/TovekDoc.h"
#include "TovekUI/shared/EngineErrorReporter.h"
#include "TovekUI/shared/PendingEngineCall.h"
#include "TovekUI/shared/RegistryValue.h"
#include "TovekUI/shared/statistics/UsageStatsReporter.h"

namespace {

// The id must be one the document knows, since the found pointer is dereferenced unchecked.
// ReadDependencies upholds this by leaving unknown ids out of `dependencies_`.
CAppRecord& GetCache(int dependency) {
  return *GetTovekDoc().FindAppRecord(dependency);
}

// A failure is reported.
std::optional<EngineAppDependency> ReadDependency(int appId, int index) {
  EngineAppDependency dependency;
  if (EngineError error; !TovekEnumerateAppDependency(appId, index, &dependency, &error)) {
    ReportEngineError(error);
    return std::nullopt;
  }
  return dependency;
}

}  // namespace

// The count comes from the app record, so the callers below refresh that record first. Entries
// that cannot be read or are unknown to the document are skipped, so places here can differ from
// the engine's: when it lists 10, 99 and 20 and 99 is unknown, 20 stands at 1, not 2.
void CGameInfo::ReadDependencies() {
  dependencies_.clear();
  for (int i = 0; i < GetAppRecord().GetDependencyCount(); ++i) {
    const std::optional<EngineAppDependency> dependency = ReadDependency(appId_, i);
    if (dependency && GetTovekDoc().IsKnownApp(dependency->cacheId)) {
      dependencies_.push_back(dependency->cacheId);
    }
  }
}

// A bad index logs an error and falls back to the first dependency; an empty list gives 0. With
// {10, 20}, index 5 gives 10.
int CGameInfo::GetDependencyAppId(int index) const {
  if (const int* cacheId = FindElement(dependencies_, index)) return *cacheId;
  if (dependencies_.empty()) {
    Error("Unable to find cache for dependency %i or index 0\n", index);
    return 0;
  }
  Error("Unable to find cache for dependency %i\n", index);
  return dependencies_.front();
}

bool CGameInfo::UsesCache(int cacheId) const {
  return std::ranges::count(dependencies_, cacheId) != 0;
}

CAppRecord* CGameInfo::GetPrimaryCacheRecord() const {
  return GetTovekDoc().FindAppRecord(primaryCacheId_);
}

int CGameInfo::GetPrimaryCacheSize() const {
  const CAppRecord* cache = GetPrimaryCacheRecord();
  return cache ? cache->GetCacheSize() : 0;
}

bool CGameInfo::HasLocalCacheAsRead() const {
  const CAppRecord* cache = GetPrimaryCacheRecord();
  if (!cache) return false;
  // The optional keeps "not read" apart from "read as absent": a held false is the answer, and the
  // size decides only when nothing is held.
  const std::optional<bool> has = cache->HasCacheAsRead();
  return has ? *has : cache->GetCacheSize() != 0;
}

int CGameInfo::GetPrimaryCacheFullSize() const {
  const CAppRecord* cache = GetPrimaryCacheRecord();
  return cache ? cache->GetFullCacheSize() : 0;
}

// Counts a cache in full or not at all. With 0 of 300, 50 of 200 and 0 of 100 present the result
// is 400, as the partly present one adds nothing.
int CGameInfo::GetMissingCacheSize() const {
  int size = 0;
  for (const int cacheId : dependencies_) {
    if (GetCache(cacheId).GetCacheSize() == 0) size += GetCache(cacheId).GetFullCacheSize();
  }
  return size;
}

void CGameInfo::ResetCacheSizes() {
  for (const int cacheId : dependencies_)
    GetCache(cacheId).ResetCacheSize();
}

// Another game protects the cache only when it uses it, has a local cache itself and is
// subscribed; this game is passed over by its id.
bool CGameInfo::IsSharedWithAnotherGame(int cacheId) const {
  return std::ranges::any_of(GetTovekDoc().GetGames(), [&](const CGameInfo& other) {
    return other.appId_ != appId_ && other.UsesCache(cacheId) && other.HasLocalCache() &&
           other.IsSubscribed();
  });
}

void CGameInfo::DeleteUnsharedCaches() {
  // The filter works on a copy, because `dependencies_` must stay whole for ResetCacheSizes at the
  // end, which covers the kept caches too.
  std::vector<int> unshared = dependencies_;
  std::erase_if(unshared, [this](int cacheId) {
    return cacheId == CTovekDoc::GetPlatformAppId() || IsSharedWithAnotherGame(cacheId);
  });
  for (const int cacheId : unshared) {
    if (GetCache(cacheId).GetCacheSize() == 0) continue;
    // A failure is reported and the loop goes on to the next cache.
    ReportEngineError(
        PendingEngineCall::Run(EngineBlockingMode::kShared, TovekSetAppCacheSize, cacheId, 0));
  }
  ResetCacheSizes();
}

bool CGameInfo::StartLoadingCache() {
  const bool started = ReportEngineError(
      PendingEngineCall::Run(EngineBlockingMode::kShared, TovekStartLoadingCache, appId_),
      kReportWithRelogin);
  // The timer runs only for a load that the report lets pass, while the change count below is
  // raised either way, so views read the games again even after a failure.
  if (started) GetUsageStatsReporter().StartCacheTimer(appId_);
  GetTovekDoc().NoteGamesChanged();
  return started;
}

float CGameInfo::GetUpdateProgress() const {
  return GetAppRecord().GetPercentLoaded(EngineUpdateKind::kContent);
}

bool CGameInfo::IsFullyDownloaded() const {
  constexpr float kCompletePercent = 100;
  return GetUpdateProgress() >= kCompletePercent;
}

bool CGameInfo::IsContentComplete(SubscriptionCheck check) const {
  if (!IsVisible()) return false;
  if (GetTovekDoc().IsOfflineAFS()) return true;
  // Depending on the caller's check, the pending state is either asked again or taken as the
  // record last read it.
  const bool pending = check == kSubscriptionAskedAgain ? IsSubscriptionPending()
                                                        : GetAppRecord().WasSubscriptionPending();
  if (pending) return false;
  if (check == kAllAsRead) {
    if (const std::optional<bool> complete = GetAppRecord().IsCompleteAsRead()) return *complete;
  }
  const auto stats = GetAppRecord().GetUpdateStats(EngineUpdateKind::kContent);
  // A total of 0 means nothing is known to compare; without that test, 0 of 0 would pass as
  // complete.
  return stats && stats->total != 0 && stats->done == stats->total;
}

void CGameInfo::RefreshDependencies() {
  const std::optional<bool> changed = RefreshLanguageDependencies(GetLanguage());
  // A held true means RefreshLanguageDependencies has already read the list again. A held false
  // means no language cache moved, but the engine's list may still differ from the one kept here,
  // so it is read below.
  if (!changed || *changed) return;  // Not owned, or read again already.
  GetAppRecord().Refresh();
  ReadDependencies();
}

std::optional<bool> CGameInfo::RefreshLanguageDependencies(std::string_view language) {
  if (!GetAppRecord().RefreshSubscription() || !IsSubscribed()) return std::nullopt;
  const bool changed = ApplyLanguageDependencies(appId_, language);
  if (changed) {
    GetAppRecord().Refresh();
    ReadDependencies();
  }
  GetTovekDoc().NoteGamesChanged();
  return changed;
}

bool CGameInfo::ApplyLanguageDependencies(int appId, std::string_view language) {
  // Games can depend on one another in a circle. With 10 depending on 20 and 20 on 10, the second
  // insertion of 10 fails and ends the walk.
  std::set<int> visited;
  bool changed = false;
  const CGameInfo* game = GetTovekDoc().FindGame(appId);
  while (game && visited.insert(game->appId_).second) {
    // The call stands before `|| changed` so that it runs for each game in the chain. `known`
    // turns false after the first change, since `dependencies_` then no longer matches the engine
    // until ReadDependencies runs.
    changed = UseLanguageCacheOf(*game, language, /*known=*/!changed) || changed;
    const int next = game->dependantOnAppId_;
    game = next != 0 ? GetTovekDoc().FindGame(next) : nullptr;
  }
  return changed;
}

// Decides from the kept list, without enumerating the engine's. It may answer true where nothing
// will change, because the kept ids do not say which dependencies are required.
bool CGameInfo::MayChangeLanguageCaches(const CGameInfo& game, const CAppRecord* wanted) const {
  if (wanted && wanted->IsSubscribed() && !UsesCache(wanted->GetAppId())) return true;
  return std::ranges::any_of(dependencies_, [&](int cacheId) {
    const CAppRecord* cache = GetTovekDoc().FindAppRecord(cacheId);
    return cache && cacheId != primaryCacheId_ && (!wanted || cacheId != wanted->GetAppId()) &&
           text::StartsWithNoCase(cache->GetName(), game.GetName());
  });
}

bool CGameInfo::UseLanguageCacheOf(const CGameInfo& game, std::string_view language, bool known) {
  // For a game "Foo" and the language "french" this looks for a cache named "Foo french". An
  // attached "Foo german" then counts as another language's, unless it is the primary cache or
  // required.
  std::string name = game.GetName().str();
  name += ' ';
  name += language;
  const CAppRecord* wanted = GetTovekDoc().FindAppRecordByName(name);
  if (known && !MayChangeLanguageCaches(game, wanted)) return false;
  const auto isOfAnotherLanguage = [&](const EngineAppDependency& dependency) {
    const CAppRecord* cache = GetTovekDoc().FindAppRecord(dependency.cacheId);
    return cache && dependency.cacheId != primaryCacheId_ && !dependency.isRequired &&
           text::StartsWithNoCase(cache->GetName(), game.GetName());
  };

  CAppRecord& app = GetAppRecord();
  bool present = false;
  bool changed = false;
  for (int i = 0; i < app.GetDependencyCount(); ++i) {
    const std::optional<EngineAppDependency> dependency = ReadDependency(appId_, i);
    if (!dependency) continue;
    if (wanted && dependency->cacheId == wanted->GetAppId()) {
      present = true;
    } else if (isOfAnotherLanguage(*dependency)) {
      // The count tells whether the removal took effect. If it failed, the index must advance, or
      // the loop would try the same entry forever.
      const int countBefore = app.GetDependencyCount();
      EngineError error;
      TovekRemoveAppDependency(appId_, i, &error);
      ReportEngineError(error);
      app.Refresh();
      changed = true;
      if (app.GetDependencyCount() < countBefore) --i;  // The next one has moved up.
    }
  }

  // Inserted only when the account is subscribed to the cache's app and the loop did not meet it,
  // which avoids a duplicate.
  if (wanted && !present && wanted->IsSubscribed()) {
    const EngineAppDependency dependency{.cacheId = wanted->GetAppId()};
    EngineError error;
    TovekInsertAppDependency(appId_, 0, &dependency, &error);
    ReportEngineError(error);
    app.Refresh();
    changed = true;
  }
  return changed;
}
