#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <list>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Interfaces/SharedText.h"
#include "Interfaces/Text.h"
#include "Interfaces/engine/PurchaseRecords.h"
#include "host/engine/AppRecords.h"

namespace engine {

// A game, or a cache of files. A game has no files of its own: they are in its primary cache.
struct App {
  // Whether the catalogue's folder of the app's files is there, as its listing said.
  enum class SourceFolder : std::uint8_t { kMissing, kPresent, kUnknown };

  // A key of `GetInfo`, which a refresh asks of every app: what the engine answers itself is
  // told apart once.
  struct InfoKey {
    enum class Kind : std::uint8_t { kOfFile, kPrimaryCache, kGameFolder, kName };

    explicit InfoKey(std::string_view name);

    std::string_view name;
    Kind kind = Kind::kOfFile;
  };

  bool IsCache() const { return primaryCache == id; }
  // The view stays while the app and `room` do, and a NUL follows it.
  std::string_view GetInfo(const InfoKey& key, std::string& room) const;
  std::string GetInfo(std::string_view key) const;
  std::string Name() const;
  // The same, without a copy of a name that the app holds: the view lasts while the app and `room`
  // do, and a NUL follows it.
  std::string_view Name(std::string& room) const;
  std::size_t NameSize() const;
  // The catalogue's folder with its files; it need not exist.
  std::filesystem::path Source() const { return *appsFolder / fileName.view(); }

  int id = 0;
  int version = 1;
  int primaryCache = 0;
  SourceFolder source = SourceFolder::kUnknown;
  // Its file's key "name", which `info` leaves out because it is `name`.
  bool namedInInfo = false;
  uint64_t minimumBytes = 0;  // Its cache is padded to this size.
  // Empty for the primary cache of a game of the catalogue, which is named after `game`. Shared
  // with whoever keeps it: a library's names are long and many.
  text::SharedText name;
  const App* game = nullptr;
  // Names its cache file and the folder that it runs in; a game's primary cache shares it.
  text::SharedText fileName;
  // Where its description lies, which the catalogue keeps once for all the apps in it.
  const std::filesystem::path* appsFolder = nullptr;
  IdList caches;  // All that it cannot do without, the primary one first.
  IdList subscriptions;
  AppInfo info;
};

struct Discount {
  std::string name;
  int amount = 0;
  std::vector<int> qualifiers;
};

struct Subscription {
  int id = 0;
  std::string name;
  BillingType billingType = BillingType::kFree;
  int price = 0;
  bool isPreorder = false;
  bool requiresShipping = false;
  int domesticShippingCost = 0;
  int internationalShippingCost = 0;
  std::vector<Discount> discounts;
  std::vector<int> apps;
};

struct ServiceSettings {
  uint64_t bytesPerSecond = 0;  // 0: a download is done before the call that starts it returns.
  std::chrono::seconds ticketLifetime{};
  bool offline = false;
};

// What the service offers, read once from catalogue folders. content/Catalogue/README.txt has the
// format.
class Catalogue {
 public:
  // A later folder adds to the earlier ones and overrides them.
  explicit Catalogue(std::span<const std::filesystem::path> folders);
  // Its apps point into it.
  Catalogue(const Catalogue&) = delete;
  Catalogue& operator=(const Catalogue&) = delete;

  const ServiceSettings& Settings() const { return settings_; }
  // In the order of their ids.
  std::span<const App> Apps() const { return apps_; }
  const std::map<int, Subscription>& Subscriptions() const { return subscriptions_; }

  // An unknown id fails.
  const App& GetApp(int id) const;
  const Subscription& GetSubscription(int id) const;

  // Null for an unknown id.
  const App* FindApp(int id) const;
  bool IsCache(int id) const {
    const App* app = FindApp(id);
    return app && app->IsCache();
  }

 private:
  class Reading;

  void LinkApps();

  ServiceSettings settings_;
  // Each folder's "Apps", in the order of the folders. A list, so that the apps may point into it.
  std::list<std::filesystem::path> appsFolders_;
  std::vector<App> apps_;  // In the order of their ids, and never changed once read.
  std::map<int, Subscription> subscriptions_;
};

}  // namespace engine
