// Filling the document from the engine, and finding things in it.

#include "TovekUI/document/TovekDoc.h"

#include <algorithm>

#include "Interfaces/Text.h"
#include "Interfaces/debug/Debug.h"
#include "Interfaces/engine/Engine.h"
#include "TovekUI/document/Elements.h"
#include "TovekUI/shared/Client.h"
#include "TovekUI/shared/EngineErrorReporter.h"
#include "TovekUI/shared/EngineQueries.h"
#include "TovekUI/shared/RegistryValue.h"
#include "host/os/files/Paths.h"
#include "host/os/processes/Environment.h"

namespace {

// FNV-1a of the pieces of a text one after the other, with A to Z folded as `text::EqualsNoCase`
// compares.
std::uint32_t HashNoCase(std::span<const std::string_view> pieces) {
  constexpr std::uint32_t kOffset = 2166136261u;
  constexpr std::uint32_t kPrime = 16777619u;
  // The state runs on across pieces, so {"Foo ", "french"} hashes like the single text "Foo
  // french". A search with a whole name can therefore find a record whose name is held in parts.
  std::uint32_t hash = kOffset;
  for (const std::string_view piece : pieces) {
    for (const char c : piece)
      hash = (hash ^ static_cast<unsigned char>(text::ToLower(c))) * kPrime;
  }
  return hash;
}

// Each piece is matched and cut off the front of the name, which must end up empty. Pieces "ab"
// and "c" match "ABC", but "ABCD" leaves "D" and fails.
bool EqualsNoCase(std::span<const std::string_view> pieces, std::string_view name) {
  for (const std::string_view piece : pieces) {
    if (!text::StartsWithNoCase(name, piece)) return false;
    name.remove_prefix(piece.size());
  }
  return name.empty();
}

// Answers whether the reporter lets the failure pass.
bool ReportAppDataFailure(const char* function, const EngineError& error) {
  // A failure that passes counts as success for the caller, even though the lists are then empty.
  if (ReportEngineError(error)) return true;
  Error("CTovekDoc::RefreshAppData() : %s() failed, with tovek error:\n%s\n", function,
        error.description);
  return false;
}

}  // namespace

CTovekDoc& GetTovekDoc() {
  // Never destroyed: at the process's end, giving back each game's memory would only make the quit
  // take longer as the library grows.
  static auto& document = *new CTovekDoc;
  return document;
}

void CTovekDoc::LoadOfflineState() {
  NoteGamesChanged();
  // Set before the query so that a status left over from an earlier call cannot outlive a failed
  // one.
  offlineStatus_ = EngineOfflineStatus::kOnline;
  EngineError error;
  TovekGetOfflineStatus(&offlineStatus_, &error);
  ReportEngineError(error);
  // A failed query counts as offline too. The BFS status alone does not.
  offline_ =
      offlineStatus_ == EngineOfflineStatus::kOffline || IsOfflineAFS() || !error.Succeeded();
  ClientValue("OfflineAFS").SetInt(IsOfflineAFS());
  LoadUsers();
}

bool CTovekDoc::RefreshAfterLogin() {
  GetClient().WaitForAccountRefresh();
  RefreshSubscriptions();
  RefreshMessages();
  const std::optional<std::string> user = GetLoggedInUser();
  // The result speaks of the user's name alone; failures of the refreshes above do not change it.
  if (!user) return false;
  UseAccountName(*user);
  os::SetEnvironment("TovekUser", *user);
  return true;
}

bool CTovekDoc::RefreshSubscriptions() {
  // Cleared first, so a failure below leaves no subscriptions. The early returns also skip
  // RefreshAppData, and the games and app records then stay as they were.
  subscriptions_.clear();
  EngineSubscriptionStats stats;
  EngineError error;
  if (!TovekGetSubscriptionStats(&stats, &error)) return ReportEngineError(error);
  std::vector<int32_t> ids(stats.subscriptionCount);
  if (!TovekGetSubscriptionIds(ids.data(), stats.subscriptionCount, &error)) {
    return ReportEngineError(error);
  }

  for (const int id : ids) {
    // The entry is added before it is filled, so a subscription whose reading fails stays in the
    // list with what it has.
    if (id != GetUnlistedSubscriptionId()) subscriptions_.emplace_back().Fill(id, stats);
  }
  return RefreshAppData();
}

// What one reading of the apps shares among them.
struct CTovekDoc::Reading {
  CTovekDoc& document;
  text::SharedTextPool texts;
};

bool CTovekDoc::RefreshAppData() {
  ++gamesRefreshCount_;
  NoteGamesChanged();
  // The old digests are taken out before anything can fail. After a failed refresh the kept list
  // is empty, so the next one does not compare against outdated games.
  const std::vector<std::pair<int, std::uint64_t>> before = std::move(gameDigests_);
  gameDigests_.clear();
  gamesChangedByRefresh_.reset();
  // Held in a local and stored only on success. On an early return `refreshedChangeCount_` keeps
  // its old value while the change count has moved on, so IsAsRefreshed gives false.
  const int previousRefreshedChangeCount = refreshedChangeCount_;
  const bool offlineAsBefore = refreshedOffline_ == std::pair(offline_, offlineStatus_);
  refreshedOffline_ = {offline_, offlineStatus_};
  games_.clear();
  apps_.clear();
  appIndex_.clear();
  gameIndex_.clear();
  folderIndex_.clear();
  foldersIndexed_ = false;
  nameIndex_.clear();
  namesIndexed_ = false;

  appBufferSizes_ = {};
  EngineError error;
  if (!TovekGetAppStats(&appBufferSizes_, &error))
    return ReportAppDataFailure("TovekGetAppStats", error);
  if (appBufferSizes_.appCount == 0) return true;

  // A library may hold many thousands of games, so neither list keeps room to spare.
  apps_.reserve(appBufferSizes_.appCount);
  appIndex_.reserve(appBufferSizes_.appCount);
  Reading reading{.document = *this};
  if (!TovekVisitApps(CGameInfo::kKeys.data(), CGameInfo::kKeys.size(), &CTovekDoc::AddApp,
                      &reading, &error)) {
    // The visit may have added some apps before it failed; a partial library is dropped rather
    // than shown.
    games_.clear();
    apps_.clear();
    appIndex_.clear();
    return ReportAppDataFailure("TovekVisitApps", error);
  }
  // Lookups by id need this order, and NameCachesAfterGames below depends on it. Being stable, the
  // sort keeps repeated ids in the engine's order, which FindAppPlace uses to pick the last.
  std::ranges::stable_sort(appIndex_, {}, &std::pair<int, int>::first);
  appIndex_.shrink_to_fit();
  apps_.shrink_to_fit();
  FillGames();
  NameCachesAfterGames(reading.texts);
  previousRefreshedChangeCount_ = previousRefreshedChangeCount;
  // Taken after the steps above, so that the records count as fresh until the next change is
  // noted.
  refreshedChangeCount_ = gamesChangeCount_;
  DigestGames(before, offlineAsBefore);
  return true;
}

void CTovekDoc::DigestGames(const std::vector<std::pair<int, std::uint64_t>>& before,
                            bool offlineAsBefore) {
  gameDigests_.reserve(games_.size());
  for (const CGameInfo& game : games_)
    gameDigests_.emplace_back(game.GetAppId(), game.GetDigest());
  // Returning here or in the loop leaves `gamesChangedByRefresh_` without a value, meaning every
  // game may have changed. An empty list instead means that none did.
  if (!offlineAsBefore || before.size() != gameDigests_.size()) return;
  std::vector<int> changed;
  for (std::size_t place = 0; place < before.size(); ++place) {
    if (before[place].first != gameDigests_[place].first) return;
    // Places are recorded, not ids: with games 10 and 20 before and after, and only the digest of
    // 20 different, the list is {1}.
    if (before[place].second != gameDigests_[place].second)
      changed.push_back(static_cast<int>(place));
  }
  gamesChangedByRefresh_ = std::move(changed);
}

void CTovekDoc::NameCachesAfterGames(text::SharedTextPool& ends) {
  for (const CGameInfo& game : games_) {
    const std::pair<int, int>* cache = FindAppPlace(game.GetPrimaryCacheId());
    const std::pair<int, int>* own = FindAppPlace(game.GetAppId());
    // A cache that is itself a game is left alone. The lookups need both indexes sorted, so this
    // runs after FillGames.
    if (cache && own && !FindGame(cache->first))
      apps_[cache->second].NameAfter(apps_[own->second], own->second, ends);
  }
}

// Called by the engine for each app, with the Reading passed through as an untyped pointer. A
// record is kept for each one, and a game as well when the summary describes one.
void CTovekDoc::AddApp(void* reading, const EngineAppSummary* app) {
  auto& [document, texts] = *static_cast<Reading*>(reading);
  // The count is read before the record is added, so it equals the new record's place.
  document.appIndex_.emplace_back(app->id, document.GetAppRecordCount());
  document.apps_.emplace_back().Fill(*app);
  if (CGameInfo::IsGame(*app)) document.games_.emplace_back().Fill(*app, texts);
}

void CTovekDoc::FillGames() {
  for (CGameInfo& game : games_)
    game.KeepKnownDependencies();
  // The list must have its final order before `gameIndex_` takes the places. Games of equal order
  // keep the engine's sequence.
  std::ranges::stable_sort(games_, {}, &CGameInfo::GetOrder);
  games_.shrink_to_fit();
  gameIndex_.reserve(games_.size());
  for (int place = 0; place < GetGameCount(); ++place)
    gameIndex_.emplace_back(games_[place].GetAppId(), place);
  // Pairs sort by id and then by place, so among games of one id the first in list order comes
  // first, as FindGameIndex expects.
  std::ranges::sort(gameIndex_);
}

CGameInfo* CTovekDoc::FindGameHoldingPath(const std::filesystem::path& path) {
  if (!foldersIndexed_) IndexFolders();
  const auto byHash = &std::pair<std::size_t, int>::first;
  std::optional<int> first;
  // Climbs from the path to the root and keeps the lowest place met, not the nearest folder. If
  // game 4 lies in /a/b and game 1 in /a, a path under /a/b gives game 1.
  for (std::filesystem::path folder = os::CanonicalPath(path);; folder = folder.parent_path()) {
    const auto places = std::ranges::equal_range(folderIndex_, hash_value(folder), {}, byHash);
    for (const auto& [hash, place] : places) {
      // Different folders can share a hash, so the paths themselves are compared. Testing the
      // place first spares that work for games that could not win.
      if ((!first || place < *first) && os::CanonicalPath(games_[place].GetAppDir()) == folder) {
        first = place;
      }
    }
    // A root is its own parent, which ends the climb.
    if (folder == folder.parent_path()) break;
  }
  return first ? &games_[*first] : nullptr;
}

void CTovekDoc::IndexFolders() {
  folderIndex_.clear();
  os::CanonicalPaths canonical;
  for (int place = 0; place < GetGameCount(); ++place) {
    const std::string folder = games_[place].GetAppDir();
    // Games without a folder are left out of the index, so they can never hold a path.
    if (!folder.empty()) folderIndex_.emplace_back(hash_value(canonical.Of(folder)), place);
  }
  std::ranges::sort(folderIndex_);
  folderIndex_.shrink_to_fit();
  foldersIndexed_ = true;
}

CGameInfo* CTovekDoc::GetGame(int index) {
  return FindElement(games_, index);
}

CGameInfo* CTovekDoc::FindGame(int appId) {
  const int index = FindGameIndex(appId);
  // FindGameIndex gives 0 for an unknown id, which is also a real place, so the id is checked
  // again. The bound covers an empty list.
  return index < GetGameCount() && games_[index].GetAppId() == appId ? &games_[index] : nullptr;
}

int CTovekDoc::FindGameIndex(int appId) const {
  // The first in list order of the games of that id.
  const auto entry = std::ranges::lower_bound(gameIndex_, appId, {}, &std::pair<int, int>::first);
  return entry == gameIndex_.end() || entry->first != appId ? 0 : entry->second;
}

// Walks the list in order; 0 means that no visible game of that engine matches.
int CTovekDoc::FindGameByDir(std::string_view gameDir, bool newerEngine) const {
  for (const CGameInfo& game : games_) {
    if (game.UsesNewerEngine() == newerEngine && text::EqualsNoCase(game.GetGameDir(), gameDir) &&
        game.IsVisible()) {
      return game.GetAppId();
    }
  }
  return 0;
}

CAppRecord* CTovekDoc::GetAppRecord(int index) {
  return FindElement(apps_, index);
}

CAppRecord* CTovekDoc::FindAppRecord(int appId) {
  const std::pair<int, int>* place = FindAppPlace(appId);
  return place ? &apps_[place->second] : nullptr;
}

const std::pair<int, int>* CTovekDoc::FindAppPlace(int appId) const {
  // The last of the entries of that id.
  const auto after = std::ranges::upper_bound(appIndex_, appId, {}, &std::pair<int, int>::first);
  // For entries (3,1), (5,0), (5,2) and id 5, the bound is the end and the entry before it gives
  // place 2. The bound at the beginning means no id is that small, and there is nothing before it
  // to look at.
  return after == appIndex_.begin() || std::prev(after)->first != appId ? nullptr
                                                                        : &*std::prev(after);
}

const CAppRecord* CTovekDoc::FindAppRecordByName(std::string_view name) const {
  if (!namesIndexed_) IndexNames();
  const std::string_view whole[] = {name};
  // Entries of one hash are ordered by place, so the first whose name truly matches is the
  // earliest in the engine's order.
  const auto places = std::ranges::equal_range(nameIndex_, HashNoCase(whole), {},
                                               &std::pair<std::uint32_t, int>::first);
  for (const auto& [hash, place] : places) {
    if (EqualsNoCase(apps_[place].GetNameParts(), name)) return &apps_[place];
  }
  return nullptr;
}

void CTovekDoc::IndexNames() const {
  nameIndex_.clear();
  nameIndex_.reserve(apps_.size());
  // Places stay valid only until the records are replaced, which is why RefreshAppData drops this
  // index along with them.
  for (int place = 0; place < GetAppRecordCount(); ++place)
    nameIndex_.emplace_back(HashNoCase(apps_[place].GetNameParts()), place);
  std::ranges::sort(nameIndex_);
  namesIndexed_ = true;
}

int CTovekDoc::GetSubscriptionId(int index) const {
  const CSubscriptionInfo* subscription = FindElement(subscriptions_, index);
  return subscription ? subscription->GetId() : 0;
}

std::string CTovekDoc::GetSubscriptionName(int index) const {
  const CSubscriptionInfo* subscription = FindElement(subscriptions_, index);
  return subscription ? subscription->GetName() : "";
}

bool CTovekDoc::IsSubscribedByIndex(int index) const {
  const CSubscriptionInfo* subscription = FindElement(subscriptions_, index);
  return subscription && subscription->IsSubscribed();
}

const CSubscriptionInfo* CTovekDoc::FindSubscription(int id) const {
  const auto subscription = std::ranges::find(subscriptions_, id, &CSubscriptionInfo::GetId);
  return subscription == subscriptions_.end() ? nullptr : &*subscription;
}

bool CTovekDoc::IsSubscribedTo(int id) const {
  const CSubscriptionInfo* subscription = FindSubscription(id);
  return subscription && subscription->IsSubscribed();
}

int CTovekDoc::FindSubscriptionIndexWithApp(int appId) const {
  for (int i = 0; i < GetSubscriptionCount(); ++i) {
    // The first match in the engine's order wins when several subscriptions contain the app.
    if (subscriptions_[i].ContainsApp(appId)) return i;
  }
  return -1;
}

void CTovekDoc::AddReceipt(int subscriptionId, const SubscriptionReceipt& receipt) {
  // Assignment replaces an earlier receipt for the same subscription.
  receipts_[subscriptionId] = receipt;
}

const SubscriptionReceipt* CTovekDoc::FindReceipt(int subscriptionId) const {
  const auto entry = receipts_.find(subscriptionId);
  return entry == receipts_.end() ? nullptr : &entry->second;
}
