#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "Interfaces/SharedText.h"
#include "Interfaces/engine/EngineError.h"
#include "Interfaces/engine/EngineRecords.h"

// Anything that the engine can deliver (a game, a cache, a language pack, the client itself), with
// what the account has of it. Sizes are in megabytes.
class CAppRecord {
 public:
  void Fill(const EngineAppSummary& app);
  void Refresh();
  // Asks the engine again whether the account has the app. Reports any failure.
  bool RefreshSubscription();

  int GetAppId() const { return appId_; }
  std::string GetName() const;
  // The name in two pieces that follow each other, so that none is copied.
  std::array<std::string_view, 2> GetNameParts() const;
  // Keeps of the name only what follows the name of the record at that place in the document,
  // when it begins with it: a game's primary cache is mostly named after the game. That record's
  // name must be kept whole. The ends of many names are mostly the same few, which `ends` shares.
  void NameAfter(const CAppRecord& record, int place, text::SharedTextPool& ends);
  bool IsSubscribed() const { return subscribed_; }
  bool WasSubscriptionPending() const { return pending_; }
  int GetDependencyCount() const { return dependencyCount_; }
  int GetLatestVersion() const { return latestVersion_; }
  int GetInstalledVersion() const { return installedVersion_; }

  // Without folder or extension. Both are empty when the engine's name would lead elsewhere.
  const text::SharedText& GetCacheFileName() const { return cacheFileName_; }
  std::string GetCacheFilePath() const;

  // The size on disk, 0 without a local cache. It is asked for once and kept until it is reset.
  int GetCacheSize() const;
  void ResetCacheSize();
  // Whether there is a local cache, and whether all of the content is loaded, as the refresh that
  // filled the record read them: nothing once the document's games may have changed since.
  std::optional<bool> HasCacheAsRead() const;
  std::optional<bool> IsCompleteAsRead() const;
  int GetFullCacheSize() const { return fullCacheSize_; }
  int GetMinimumCacheSize() const { return minimumCacheSize_; }

  // Nothing when the call fails.
  std::optional<EngineUpdateStats> GetUpdateStats(EngineUpdateKind kind) const;
  // From 0 to 100; 0 when the call fails or there is nothing to load.
  float GetPercentLoaded(EngineUpdateKind kind) const;

  // The keyed texts that the service attaches to the app, such as "icon".
  std::string GetUserDefinedText(std::string_view key) const;
  int GetUserDefinedInt(std::string_view key, int fallback = 0) const;

 private:
  friend class CGameInfo;  // Lends out the name of a game's record, which is always whole.

  bool Enumerate();
  bool IsNamed(std::string_view name) const;
  void NameAlone();

  static constexpr int kNamedAlone = -1;

  text::SharedText name_;  // Whole, or what follows the name of the record at `namedAfter_`.
  text::SharedText cacheFileName_;
  int appId_ = 0;
  int namedAfter_ = kNamedAlone;
  int latestVersion_ = 0;
  int installedVersion_ = 0;
  int minimumCacheSize_ = 0;
  int fullCacheSize_ = 0;
  int dependencyCount_ = 0;
  mutable std::optional<int> cacheSize_;
  bool subscribed_ = false;
  bool pending_ = false;
  bool readHasCache_ = false;
  bool readComplete_ = false;
};
