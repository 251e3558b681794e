#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Interfaces/engine/EngineRecords.h"
#include "Interfaces/engine/PurchaseRecords.h"
#include "TovekUI/document/AppRecord.h"
#include "TovekUI/document/GameInfo.h"
#include "TovekUI/document/RememberedUsers.h"
#include "TovekUI/document/SubscriptionInfo.h"

// A page for the accounts that meet its conditions; an id of 0 is no condition.
struct MessageOfTheDay {
  std::string name;
  std::string url;
  int haveAppId = 0;
  int notHaveAppId = 0;
  int haveSubscriptionId = 0;
  int notHaveSubscriptionId = 0;
};

// What the client knows about the account and its content. It belongs to the GUI thread.
//
// An unknown id or a bad index gives null, false, 0 or an empty text. A refresh replaces every
// game, app record and subscription, so remember ids across frames, never pointers.
class CTovekDoc {
 public:
  static constexpr int GetPlatformAppId() { return 3; }
  static constexpr int GetModHostAppId() { return 70; }
  static constexpr int GetNewEngineModHostAppId() { return 220; }
  static constexpr int GetDefaultSubscriptionId() { return 0; }
  static constexpr int GetUnlistedSubscriptionId() { return 3; }
  static constexpr int GetCyberCafeSubscriptionId() { return 4; }
  static constexpr int GetHoskarSubscriptionId() { return 6; }

  static bool IsValidEmailAddress(std::string_view address);
  static bool IsValidAccountName(std::string_view name);

  // Remembered users.
  void LoadUsers();
  bool SaveUsers() const { return remembered_.Save(); }
  void ClearUsers() { remembered_.users.clear(); }
  // Saves what changes. False when that cannot be saved: the next start knows none of it.
  bool SetCurrentUser(std::string_view name, bool rememberPassword);
  std::string GetCurrentUserName() const;
  // The engine logs in by name or by e-mail address: once logged in, the account's name takes the
  // place of what was typed, in the current user and among the remembered ones.
  void UseAccountName(std::string_view accountName);
  std::string GetAutoLoginUser();
  bool IsPasswordRemembered() const { return remembered_.rememberPassword; }
  bool IsFirstRun() const { return firstRun_; }
  bool IsCreatingNewAccount() const { return creatingNewAccount_; }
  void SetCreatingNewAccount(bool creating) { creatingNewAccount_ = creating; }
  bool GetShowTrayHint() const;
  // False when the change cannot be saved.
  bool SetShowTrayHint(bool show);
  std::string GetUserCardHash() const;
  void SetUserCardHash(std::string_view hash);

  // Refreshing from the engine.
  void LoadOfflineState();
  bool RefreshAfterLogin();  // True when the user's name could be read.
  bool RefreshSubscriptions();
  bool RefreshAppData();
  void RefreshMessages();

  // Raised by every refresh that replaces the games and app records.
  int GetGamesRefreshCount() const { return gamesRefreshCount_; }
  // Raised by every refresh and by every change that may move what a game shows: a cache measured
  // again or started, a subscription that the engine now answers otherwise, the offline state,
  // the language's caches, and each notification from the engine (downloads end with one). A
  // view that read the games at one count may keep what it read while the count stays.
  int GetGamesChangeCount() const { return gamesChangeCount_; }
  void NoteGamesChanged() { ++gamesChangeCount_; }
  // Whether nothing has changed since the last refresh, so that what it read of each record's
  // caches stands.
  bool IsAsRefreshed() const { return refreshedChangeCount_ == gamesChangeCount_; }
  // The places of the games that the last refresh read otherwise than the one before it, in order;
  // nothing when it did not read the same games in the same order, or the offline state has moved
  // between the two, so that every game may have changed.
  const std::optional<std::vector<int>>& GetGamesChangedByRefresh() const {
    return gamesChangedByRefresh_;
  }
  // The change count that the refresh before the last one left.
  int GetPreviousRefreshedChangeCount() const { return previousRefreshedChangeCount_; }

  // Games, in list order.
  std::span<CGameInfo> GetGames() { return games_; }
  int GetGameCount() const { return static_cast<int>(games_.size()); }
  CGameInfo* GetGame(int index);
  CGameInfo* FindGame(int appId);
  int FindGameIndex(int appId) const;
  bool IsGame(int appId) { return FindGame(appId) != nullptr; }
  // The games whose update news is unseen, in list order, from one read of the settings store.
  std::vector<std::reference_wrapper<const CGameInfo>> FindGamesWithUnseenNews() const;
  // The app id of the first visible game of that engine with that game folder.
  int FindGameByDir(std::string_view gameDir, bool newerEngine) const;
  // The first game in list order whose folder is the path or holds it, with links followed.
  CGameInfo* FindGameHoldingPath(const std::filesystem::path& path);

  // App records, in the engine's order.
  // The sizes of the buffers that hold any record's texts, as the last refresh read them.
  const EngineAppStats& GetAppBufferSizes() const { return appBufferSizes_; }
  std::span<CAppRecord> GetAppRecords() { return apps_; }
  int GetAppRecordCount() const { return static_cast<int>(apps_.size()); }
  CAppRecord* GetAppRecord(int index);
  CAppRecord* FindAppRecord(int appId);
  bool IsKnownApp(int appId) const { return FindAppPlace(appId) != nullptr; }
  // The first record in the engine's order with that name, without regard to case; null for none.
  const CAppRecord* FindAppRecordByName(std::string_view name) const;
  // To be called when a record's name has changed.
  void ForgetAppNames() { namesIndexed_ = false; }

  // Subscriptions, in the engine's order.
  std::span<const CSubscriptionInfo> GetSubscriptions() const { return subscriptions_; }
  int GetSubscriptionCount() const { return static_cast<int>(subscriptions_.size()); }
  int GetSubscriptionId(int index) const;
  std::string GetSubscriptionName(int index) const;
  bool IsSubscribedByIndex(int index) const;
  const CSubscriptionInfo* FindSubscription(int id) const;
  bool HasSubscription(int id) const { return FindSubscription(id) != nullptr; }
  bool IsSubscribedTo(int id) const;
  int FindSubscriptionIndexWithApp(int appId) const;  // -1 when there is none.

  // The newest receipt of each subscription during this run.
  void AddReceipt(int subscriptionId, const SubscriptionReceipt& receipt);
  bool HasReceipt(int subscriptionId) const { return receipts_.contains(subscriptionId); }
  const SubscriptionReceipt* FindReceipt(int subscriptionId) const;

  // Messages of the day and the store.
  int GetMessageCount() const { return static_cast<int>(messages_.size()); }
  std::string GetMessageName(int index) const;
  std::string GetMessageURL(int index) const;
  int GetMessageNotHaveAppId(int index) const;
  bool IsMessageForUser(int index);
  const std::string& GetStorefrontURL() const { return storefrontUrl_; }

  bool IsOffline() const { return offline_; }
  bool IsOfflineAFS() const { return offlineStatus_ == EngineOfflineStatus::kOfflineFileSystem; }
  bool IsBFSMode() const { return offlineStatus_ == EngineOfflineStatus::kBFS; }

  bool IsCyberCafeAccount() const { return IsSubscribedTo(GetCyberCafeSubscriptionId()); }
  bool IsCyberCafeWithSavedPassword() const {
    return IsCyberCafeAccount() && IsPasswordRemembered();
  }

  // Keeping the games' caches in step with the language.
  void MarkLanguageChanged() { languageChanged_ = true; }
  void SaveStateIfChanged();
  void CheckLanguageState();
  void SaveLanguageState();

 private:
  struct Reading;
  static void AddApp(void* reading, const EngineAppSummary* app);
  void FillGames();
  // Keeps a digest of each game, and finds those that changed since the digests of `before`.
  void DigestGames(const std::vector<std::pair<int, std::uint64_t>>& before, bool offlineAsBefore);
  // Lets a game's primary cache keep only the end of its name, when it begins with the game's.
  void NameCachesAfterGames(text::SharedTextPool& ends);
  void IndexFolders();
  void IndexNames() const;
  int GetCachesHash() const;
  // The entry of `appIndex_` for that id; null for an unknown one.
  const std::pair<int, int>* FindAppPlace(int appId) const;

  RememberedUsers remembered_;
  int currentUser_ = 0;
  bool firstRun_ = true;
  bool creatingNewAccount_ = false;
  bool languageChanged_ = false;
  bool offline_ = false;
  EngineOfflineStatus offlineStatus_ = EngineOfflineStatus::kOnline;

  int gamesRefreshCount_ = 0;
  int gamesChangeCount_ = 0;
  // The change count that the last refresh left; none before the first.
  int refreshedChangeCount_ = -1;
  int previousRefreshedChangeCount_ = -1;
  // The offline state that the last refresh met.
  std::pair<bool, EngineOfflineStatus> refreshedOffline_{false, EngineOfflineStatus::kOnline};
  // Each game's app id and digest, in list order, as the last refresh read them.
  std::vector<std::pair<int, std::uint64_t>> gameDigests_;
  std::optional<std::vector<int>> gamesChangedByRefresh_;
  std::vector<CGameInfo> games_;
  std::vector<CAppRecord> apps_;
  EngineAppStats appBufferSizes_;
  // Each app id with its place in `apps_`, in the order of the ids: a library of many thousands of
  // games would take a megabyte as a tree. Should the engine list an id twice, its later record
  // stands.
  std::vector<std::pair<int, int>> appIndex_;
  // Each game's app id with its place in `games_`, in order.
  std::vector<std::pair<int, int>> gameIndex_;
  // The hash of each record's name without regard to case, with the record's place, in order. It is
  // made at the first search by name after a refresh.
  mutable std::vector<std::pair<std::uint32_t, int>> nameIndex_;
  mutable bool namesIndexed_ = false;
  // The hash of each game's folder, made canonical, with the game's place in `games_`, in order.
  // It is made at the first search for a path after a refresh.
  std::vector<std::pair<std::size_t, int>> folderIndex_;
  bool foldersIndexed_ = false;
  std::vector<CSubscriptionInfo> subscriptions_;
  std::map<int, SubscriptionReceipt> receipts_;
  std::vector<MessageOfTheDay> messages_;
  std::string storefrontUrl_;
};

CTovekDoc& GetTovekDoc();
