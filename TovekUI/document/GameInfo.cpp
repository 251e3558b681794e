/*
 * Builds a game from the values that the engine holds for an app, and works out from its state and
 * ownership how it may be shown, preloaded or bought. Fill comes first, and KeepKnownDependencies
 * follows once the document has its apps. Name and ownership are not kept here but read from the
 * app's record in the document at each call. Update news is followed by comparing the game's news
 * version with the one in the settings store.
 */
#include "TovekUI/document/GameInfo.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <span>
#include <type_traits>
#include <utility>
#include <variant>

#include "Interfaces/Text.h"
#include "Interfaces/engine/Engine.h"
#include "Interfaces/filesystem/IFileSystem.h"
#include "TovekUI/document/TovekDoc.h"
#include "TovekUI/shared/ClientConfig.h"
#include "TovekUI/shared/EngineQueries.h"
#include "TovekUI/shared/RegistryValue.h"
#include "TovekUI/shared/SafeNames.h"
#include "host/os/store/Registry.h"
#include "skarl2/controls/core/Toolkit.h"

namespace {

constexpr int kDefaultOrder = 100;
constexpr int kFirstAppWithDirectX9 = 200;
constexpr char kUpdateNewsVersion[] = "UpdateNewsVersion";

GameState ParseState(std::string_view name) {
  constexpr std::pair<std::string_view, GameState> kStates[] = {
      {"eStateUnavailable", GameState::kUnavailable},
      {"eStateComingSoonNoPreload", GameState::kComingSoonNoPreload},
      {"eStatePreloadOnly", GameState::kPreloadOnly},
      {"eStatePreorderOrPreload", GameState::kPreorderOrPreload},
      {"eStatePreorderThenPreload", GameState::kPreorderThenPreload},
      {"eStateJustReleased", GameState::kJustReleased},
      {"eStateTool", GameState::kTool},
  };
  for (const auto& [stateName, state] : kStates) {
    if (text::EqualsNoCase(name, stateName)) return state;
  }
  // A state that is empty or not in the table counts as available.
  return GameState::kAvailable;
}

}  // namespace

namespace {

// The places of `CGameInfo::kKeys`.
enum Key {
  kGameDir,
  kDeveloper,
  kHomepage,
  kManualUrl,
  kServerBrowserName,
  kState,
  kIcon,
  kDimIcon,
  kVisibleOnlyWhenSubscribed,
  kNoServers,
  kNewerEngine,
  kPrimaryCache,
  kDependantOnApp,
  kOrder,
  kUpdateNewsVersionKey,
  kKeyCount
};
// This compares only the counts. The order of the two lists must be kept the same by hand, since a
// Key is used as an index into the values read for kKeys.
static_assert(kKeyCount == CGameInfo::kKeys.size());

int ReadInt(const EngineAppSummary& app, Key key, int fallback = 0) {
  const std::string_view value = app.values[key];
  return value.empty() ? fallback : text::ParseInt(value);
}

}  // namespace

namespace {

// Each value added, a text as the hash of each of its pieces, is folded in as FNV-1a folds a byte.
// A text split otherwise gives another digest, which can only make a game look changed.
class Digest {
 public:
  template <typename... Values>
  void Add(const Values&... values) {
    (AddOne(values), ...);
  }
  void AddText(std::span<const std::string_view> pieces) {
    for (const std::string_view piece : pieces)
      AddOne(piece);
  }
  std::uint64_t Get() const { return hash_; }

 private:
  // The multiplication wraps at 64 bits, which is well defined for unsigned numbers. Order counts:
  // folding 1 and then 2 gives another result than 2 and then 1.
  void Fold(std::uint64_t value) {
    constexpr std::uint64_t kPrime = 1099511628211ull;
    hash_ = (hash_ ^ value) * kPrime;
  }
  void AddOne(std::string_view text) {
    // The size sets apart two texts of different lengths even if their hashes are the same.
    Fold(text.size());
    Fold(std::hash<std::string_view>()(text));
  }
  template <typename Number>
  requires std::is_arithmetic_v<Number> || std::is_enum_v<Number>
  void AddOne(Number number) { Fold(static_cast<std::uint64_t>(number)); }

  std::uint64_t hash_ = 14695981039346656037ull;
};

// Whether there is a record is folded in first, so a missing one differs from one with empty
// values. As-read answers that are no longer known count as false, so a digest taken after the
// games changed may differ from one taken right after the refresh.
void AddRecord(Digest& digest, const CAppRecord* record) {
  digest.Add(record != nullptr);
  if (!record) return;
  digest.AddText(record->GetNameParts());
  digest.Add(record->GetAppId(), record->IsSubscribed(), record->WasSubscriptionPending(),
             record->HasCacheAsRead().value_or(false), record->IsCompleteAsRead().value_or(false),
             record->GetLatestVersion(), record->GetInstalledVersion(),
             record->GetMinimumCacheSize(), record->GetFullCacheSize(),
             record->GetDependencyCount(), record->GetCacheFileName().view());
}

}  // namespace

// The download rate is left out, so a change of speed does not make a game look changed. The
// dependencies count in their order.
std::uint64_t CGameInfo::GetDigest() const {
  Digest digest;
  digest.Add(appId_, primaryCacheId_, dependantOnAppId_, order_, updateNewsVersion_, state_,
             visibleOnlyWhenSubscribed_, hasServers_, newerEngine_, gameDir_.view(),
             appDirHead_.view(), texts_.view(), dependencies_.size());
  for (const int cacheId : dependencies_)
    digest.Add(cacheId);
  AddRecord(digest, GetTovekDoc().FindAppRecord(appId_));
  AddRecord(digest, GetPrimaryCacheRecord());
  return digest.Get();
}

bool CGameInfo::IsGame(const EngineAppSummary& app) {
  // The value must point to a text, as its first character is read. The platform's own app is no
  // game even if it names a folder.
  return app.id != CTovekDoc::GetPlatformAppId() && *app.values[kGameDir] != '\0';
}

void CGameInfo::Fill(const EngineAppSummary& app, text::SharedTextPool& texts) {
  appId_ = app.id;
  // Filling a game a second time would otherwise add to its old dependencies.
  dependencies_.clear();
  for (const EngineAppDependency& dependency : std::span(app.dependencies, app.dependencyCount))
    dependencies_.push_back(dependency.cacheId);
  // The engine's value of the key is mostly the name of the app's file, which it lends.
  gameDir_ = text::SharedText::Of(app.values[kGameDir], app.sharedCacheFileName);
  // In the order of `Text`.
  constexpr Key kTextKeys[] = {kDeveloper,         kHomepage, kManualUrl,
                               kServerBrowserName, kIcon,     kDimIcon};
  static_assert(std::size(kTextKeys) == kTextCount);
  Texts values;
  for (std::size_t text = 0; text < kTextCount; ++text)
    values[text] = app.values[kTextKeys[text]];
  SetTexts(values, texts);
  // This needs gameDir_ to be set already, because it cuts that name off the end of the folder.
  SetAppDir(app.folder, &texts);
  // Without a text, VisibleOnlyWhenSubscribed reads as 1, so the game is hidden until it is owned.
  // NoServers also reads as 1 then, so a game has servers only if its text reads as 0.
  visibleOnlyWhenSubscribed_ = ReadInt(app, kVisibleOnlyWhenSubscribed, 1) != 0;
  hasServers_ = ReadInt(app, kNoServers, 1) == 0;
  newerEngine_ = ReadInt(app, kNewerEngine) != 0;
  primaryCacheId_ = ReadInt(app, kPrimaryCache, kNoCache);
  dependantOnAppId_ = ReadInt(app, kDependantOnApp);
  order_ = ReadInt(app, kOrder, kDefaultOrder);
  updateNewsVersion_ = ReadInt(app, kUpdateNewsVersionKey);
  state_ = ParseState(app.values[kState]);
}

// The six ends take 24 bytes at the front. With a developer of 5 characters and a homepage of 10,
// the first two ends are 5 and 15, so the homepage starts at 24 + 5 = 29 and is 15 - 5 = 10 long.
std::string_view CGameInfo::GetText(Text text) const {
  if (texts_.empty()) return {};
  const std::string_view packed = texts_.view();
  std::array<std::uint32_t, kTextCount> ends;
  // The ends are copied out because the characters need not be aligned for 32-bit reads.
  std::memcpy(ends.data(), packed.data(), sizeof(ends));
  const std::uint32_t begin = text == 0 ? 0 : ends[text - 1];
  return packed.substr(sizeof(ends) + begin, ends[text] - begin);
}

void CGameInfo::SetTexts(const Texts& texts, text::SharedTextPool& pool) {
  std::array<std::uint32_t, kTextCount> ends;
  std::size_t end = 0;
  for (std::size_t text = 0; text < kTextCount; ++text) {
    end += texts[text].size();
    ends[text] = static_cast<std::uint32_t>(end);
  }
  // When all texts are empty, not even the ends are stored, and GetText checks for that before it
  // reads them.
  if (end == 0) {
    texts_ = {};
    return;
  }
  // The ends can contain zero bytes, so the packed text has to be handled by its size and not as a
  // C string.
  std::string packed(sizeof(ends), '\0');
  packed.reserve(sizeof(ends) + end);
  std::memcpy(packed.data(), ends.data(), sizeof(ends));
  for (const std::string_view text : texts)
    packed += text;
  texts_ = pool.Get(packed);
}

// Run this once the document holds all of its apps, since a dependency whose app is added later
// would be dropped as unknown.
void CGameInfo::KeepKnownDependencies() {
  std::erase_if(dependencies_, [](int cacheId) { return !GetTovekDoc().IsKnownApp(cacheId); });
  dependencies_.shrink_to_fit();
}

// The document must hold a record for the game, as the pointer is used without a check.
CAppRecord& CGameInfo::GetAppRecord() const {
  return *GetTovekDoc().FindAppRecord(appId_);
}

const text::SharedText& CGameInfo::GetName() const {
  return GetAppRecord().name_;  // The document names no game's record after another.
}

std::string CGameInfo::GetFileName() const {
  return MakeSafeName(GetName().view());
}

std::string CGameInfo::GetAppDir() const {
  // An empty head means that the folder is not known yet. An answer from the engine is kept for
  // later calls, while a failure leaves the head empty, so the next call asks again.
  if (appDirHead_.empty()) {
    EngineTextBuffer folder(kEnginePathSize);
    EngineError error;
    if (TovekGetAppDir(appId_, folder.GetData(), &error)) SetAppDir(folder.GetText(), nullptr);
  }
  std::string folder(appDirHead_.view());
  if (appDirEndsInGameDir_) folder += gameDir_.view();
  return folder;
}

void CGameInfo::SetAppDir(std::string_view folder, text::SharedTextPool* pool) const {
  const std::string_view end = gameDir_.view();
  // With the folder "games/foo" and the game folder "foo", the head kept is "games/". The folder
  // must be longer than its ending, because a head left empty would look to GetAppDir like a
  // folder not yet known.
  appDirEndsInGameDir_ = !end.empty() && folder.size() > end.size() && folder.ends_with(end);
  const std::string_view head =
      appDirEndsInGameDir_ ? folder.substr(0, folder.size() - end.size()) : folder;
  appDirHead_ = pool ? pool->Get(head) : text::SharedText(head);
}

bool CGameInfo::IsSubscribed() const {
  return GetAppRecord().IsSubscribed();
}

bool CGameInfo::IsSubscriptionPending() const {
  CAppRecord& app = GetAppRecord();
  // A failed refresh gives false, rather than the pending flag from an earlier answer.
  return app.RefreshSubscription() && app.WasSubscriptionPending();
}

bool CGameInfo::IsVisible() const {
  return state_ != GameState::kUnavailable && (!visibleOnlyWhenSubscribed_ || IsSubscribed());
}

// Relies on the order of GameState: a state added between these two would count as a pre-release.
bool CGameInfo::IsPreRelease() const {
  return state_ >= GameState::kComingSoonNoPreload && state_ <= GameState::kPreorderThenPreload;
}

bool CGameInfo::CanPreload() const {
  return IsVisible() &&
         (state_ == GameState::kPreloadOnly || state_ == GameState::kPreorderOrPreload ||
          (state_ == GameState::kPreorderThenPreload && IsSubscribed()));
}

bool CGameInfo::IsPurchasable() const {
  return IsVisible() && !IsSubscribed() && state_ != GameState::kPreloadOnly && !IsTool();
}

bool CGameInfo::RequiresDirectX9() const {
  return appId_ >= kFirstAppWithDirectX9;
}

bool CGameInfo::HasSeenUpdateNews() const {
  return HasSeenUpdateNews(AppValue(appId_, kUpdateNewsVersion).GetInt());
}

// Although const, this writes to the settings store when no version is given. Otherwise any
// difference counts as unseen news: with version 4 current, a stored 3 and a stored 5 both give
// false.
bool CGameInfo::HasSeenUpdateNews(std::optional<int> seenVersion) const {
  if (!seenVersion) MarkUpdateNewsSeen();
  return !seenVersion || *seenVersion == updateNewsVersion_;
}

// Reads the stored versions of all apps in one pass instead of opening the store for each game. It
// also has a side effect: a game without a stored version is marked as seen and left out of the
// result.
std::vector<std::reference_wrapper<const CGameInfo>> CTovekDoc::FindGamesWithUnseenNews() const {
  std::vector<std::pair<int, int>> seen;  // Each app id with its version, by id.
  for (const auto& [appId, version] :
       os::registry::GetValueOfSubKeys(ClientValue("Apps").GetPath(), kUpdateNewsVersion)) {
    // A value of another type is passed over, so its game is treated as having no stored version.
    if (const auto* number = std::get_if<std::uint32_t>(&version))
      seen.emplace_back(text::ParseInt(appId), static_cast<int>(*number));
  }
  // The binary search below needs this order. It gives the first id not below the one sought, so
  // with 10, 20 and 40 stored, a search for 30 lands on 40, which is why the id is compared again.
  std::ranges::sort(seen);
  std::vector<std::reference_wrapper<const CGameInfo>> games;
  for (const CGameInfo& game : games_) {
    const auto found =
        std::ranges::lower_bound(seen, game.GetAppId(), {}, &std::pair<int, int>::first);
    const bool known = found != seen.end() && found->first == game.GetAppId();
    if (!game.HasSeenUpdateNews(known ? std::optional(found->second) : std::nullopt))
      games.emplace_back(game);
  }
  return games;
}

void CGameInfo::MarkUpdateNewsSeen() const {
  AppValue(appId_, kUpdateNewsVersion).SetInt(updateNewsVersion_);
}

std::string CGameInfo::GetVersionPageURL() const {
  const std::string address = GetClientConfig("VersionURL");
  return address.empty() ? "about:blank" : address + GetFileName() + ".html";
}

// The page is optional: nothing is returned unless its file exists, so a caller needs no check of
// its own.
std::optional<std::string> CGameInfo::GetInstallPageURL() const {
  std::string page = "tovek/games/" + GetFileName() + " install.html";
  if (!skarl2::GetFileSystem()->FileExists(page)) return std::nullopt;
  return page;
}
