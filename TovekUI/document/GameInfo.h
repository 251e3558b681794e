#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Interfaces/SharedText.h"

class CAppRecord;
struct EngineAppSummary;

enum class GameState {
  kUnavailable,
  kComingSoonNoPreload,
  kPreloadOnly,
  kPreorderOrPreload,
  kPreorderThenPreload,
  kJustReleased,
  kAvailable,
  kTool,
};

// An app that has a game folder, as the library, the launch checks and the store see it. Sizes are
// in megabytes.
class CGameInfo {
 public:
  static constexpr int kNoCache = -1;

  // The keyed texts of an app that a game is made of, in the order that `Fill` reads them.
  static constexpr std::array<const char*, 15> kKeys = {"gamedir",
                                                        "developer",
                                                        "homepage",
                                                        "GameManualURL",
                                                        "serverbrowsername",
                                                        "state",
                                                        "icon",
                                                        "icon2",
                                                        "VisibleOnlyWhenSubscribed",
                                                        "NoServers",
                                                        "irrethgame",
                                                        "primarycache",
                                                        "dependantOnApp",
                                                        "order",
                                                        "UpdateNewsVersion"};
  // Whether the engine's app is a game, by its texts of `kKeys`.
  static bool IsGame(const EngineAppSummary& app);

  // Takes every dependency as it comes; `KeepKnownDependencies` drops those the document lacks.
  // The games of one reading share their texts through `texts`.
  void Fill(const EngineAppSummary& app, text::SharedTextPool& texts);
  void KeepKnownDependencies();

  int GetAppId() const { return appId_; }
  // Shared with the engine and the library's row.
  const text::SharedText& GetName() const;
  // The name without the characters that a file name cannot have.
  std::string GetFileName() const;
  std::string_view GetGameDir() const { return gameDir_.view(); }
  std::string_view GetDeveloper() const { return GetText(kDeveloperText); }
  std::string_view GetHomepage() const { return GetText(kHomepageText); }
  std::string_view GetManualURL() const { return GetText(kManualText); }
  std::string_view GetServerBrowserName() const { return GetText(kServerBrowserNameText); }
  int GetOrder() const { return order_; }
  int GetDependantOnAppId() const { return dependantOnAppId_; }
  // The folder that the game runs in, in its true case; empty when the engine cannot tell.
  std::string GetAppDir() const;
  CAppRecord& GetAppRecord() const;
  // The image of the game in the library, as it is ready to play or not; empty for none.
  std::string_view GetIcon(bool ready) const { return GetText(ready ? kIconText : kDimIconText); }

  // A digest of what the game is shown by: its own texts and numbers, and those of its record and
  // of its primary cache's, with the caches as the refresh read them. Two readings that differ
  // give two digests, but for a chance of one in 2^64.
  std::uint64_t GetDigest() const;

  // Release state and ownership.
  GameState GetState() const { return state_; }
  bool IsSubscribed() const;
  bool IsSubscriptionPending() const;  // Asks the engine again.
  bool IsVisible() const;
  bool HasServers() const { return state_ != GameState::kUnavailable && hasServers_; }
  bool IsPreRelease() const;
  bool IsComingSoon() const { return state_ == GameState::kComingSoonNoPreload; }
  bool CanPreload() const;
  bool IsPurchasable() const;
  bool IsJustReleased() const { return IsVisible() && state_ == GameState::kJustReleased; }
  bool IsTool() const { return state_ == GameState::kTool; }
  bool UsesNewerEngine() const { return newerEngine_; }
  bool RequiresDirectX9() const;

  // Caches.
  const std::vector<int>& GetDependencies() const { return dependencies_; }
  int GetDependencyCount() const { return static_cast<int>(dependencies_.size()); }
  int GetDependencyAppId(int index) const;  // A bad index gives the first id, or 0.
  bool UsesCache(int cacheId) const;
  int GetPrimaryCacheId() const { return primaryCacheId_; }
  CAppRecord* GetPrimaryCacheRecord() const;  // Null when there is none.
  int GetPrimaryCacheSize() const;
  int GetPrimaryCacheFullSize() const;
  int GetMissingCacheSize() const;
  bool HasLocalCache() const { return GetPrimaryCacheSize() != 0; }
  // The same, as the refresh read it while the document's games stand as it left them.
  bool HasLocalCacheAsRead() const;
  void ResetCacheSizes();
  void DeleteUnsharedCaches();

  // Downloads.
  bool StartLoadingCache();
  float GetUpdateProgress() const;  // From 0 to 100.
  bool IsFullyDownloaded() const;   // By that progress alone.
  // Whether the subscription is asked for again, or taken as the document last read it; or that
  // and the content loaded too, as the refresh read it while the document's games stand as it left
  // them.
  enum SubscriptionCheck { kSubscriptionAskedAgain, kSubscriptionAsRead, kAllAsRead };
  bool IsContentComplete(SubscriptionCheck check = kSubscriptionAskedAgain) const;
  int GetDownloadRate() const { return downloadRate_; }
  void SetDownloadRate(int bytesPerSecond) { downloadRate_ = bytesPerSecond; }

  // Pages. The first version of the news that this machine meets counts as seen.
  bool HasSeenUpdateNews() const;
  // The same, given the version that the settings store holds.
  bool HasSeenUpdateNews(std::optional<int> seenVersion) const;
  void MarkUpdateNewsSeen() const;
  std::string GetVersionPageURL() const;
  std::optional<std::string> GetInstallPageURL() const;

  // Makes the game use the caches of the user's language, and reads its record and dependencies
  // from the engine again.
  void RefreshDependencies();
  // Makes an owned game use the caches of that language, asking the engine about its dependencies
  // only when what the document holds shows that they may change, and reading them again only
  // when they have. Nothing when the game is not owned or the engine cannot say, else whether
  // they changed.
  std::optional<bool> RefreshLanguageDependencies(std::string_view language);
  // Swaps in the language cache of that game, and of the games it depends on. True when a
  // dependency was added or removed.
  bool ApplyLanguageDependencies(int appId, std::string_view language);

 private:
  // The texts that are kept one after the other in `texts_`.
  enum Text {
    kDeveloperText,
    kHomepageText,
    kManualText,
    kServerBrowserNameText,
    kIconText,
    kDimIconText,
    kTextCount
  };
  using Texts = std::array<std::string_view, kTextCount>;
  std::string_view GetText(Text text) const;
  void SetTexts(const Texts& texts, text::SharedTextPool& pool);
  // What is left of the folder is taken from the pool, when there is one.
  void SetAppDir(std::string_view folder, text::SharedTextPool* pool) const;

  void ReadDependencies();
  // `known` when the document's dependencies are those of the engine, so that they may show that
  // nothing is to change.
  bool UseLanguageCacheOf(const CGameInfo& game, std::string_view language, bool known);
  bool MayChangeLanguageCaches(const CGameInfo& game, const CAppRecord* wanted) const;
  bool IsSharedWithAnotherGame(int cacheId) const;

  int appId_ = 0;
  int primaryCacheId_ = kNoCache;
  int dependantOnAppId_ = 0;
  int order_ = 0;
  int updateNewsVersion_ = 0;
  int downloadRate_ = 0;
  GameState state_ = GameState::kUnavailable;
  bool visibleOnlyWhenSubscribed_ = false;
  bool hasServers_ = false;
  bool newerEngine_ = false;
  mutable bool appDirEndsInGameDir_ = false;
  std::vector<int> dependencies_;  // Only apps that the document knows.
  text::SharedText gameDir_;       // Mostly the engine's name of its file.
  // The folder that it runs in, without `gameDir_` when it ends with it as most do, which lets the
  // games share what is left. Asked for again while it is empty.
  mutable text::SharedText appDirHead_;
  // A library holds many thousands of games, most of which have few of these texts and the same:
  // the end of each, four bytes each, then the texts.
  text::SharedText texts_;
};
