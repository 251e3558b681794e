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

#include "Interfaces/Text.h"
#include "Interfaces/engine/PurchaseRecords.h"

namespace engine {

// A game, or a cache of files. A game has no files of its own: they are in its primary cache.
struct App {
  bool IsCache() const { return primaryCache == id; }
  std::string GetInfo(std::string_view key) const;
  // The catalogue's folder with its files; it need not exist.
  std::filesystem::path Source() const { return *appsFolder / fileName; }

  int id = 0;
  std::string name;
  int version = 1;
  std::string fileName;  // Names its cache file and the folder that it runs in.
  // Where its description lies, which the catalogue keeps once for all the apps in it.
  const std::filesystem::path* appsFolder = nullptr;
  uint64_t minimumBytes = 0;  // Its cache is padded to this size.
  int primaryCache = 0;
  std::vector<int> caches;  // All that it cannot do without, the primary one first.
  std::vector<int> subscriptions;
  std::map<std::string, std::string, text::LessNoCase> info;
  // Its file's key "name", which `info` leaves out because it is `name`.
  bool namedInInfo = false;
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
  const std::map<int, App>& Apps() const { return apps_; }
  const std::map<int, Subscription>& Subscriptions() const { return subscriptions_; }

  // An unknown id fails.
  const App& GetApp(int id) const;
  const Subscription& GetSubscription(int id) const;

  bool IsCache(int id) const {
    const auto found = apps_.find(id);
    return found != apps_.end() && found->second.IsCache();
  }

 private:
  void AddApps(const std::filesystem::path& folder);
  void AddApp(const std::filesystem::path& folder, std::string_view fileName);
  void LinkApps();

  ServiceSettings settings_;
  // Each folder's "Apps", in the order of the folders. A list, so that the apps may point into it.
  std::list<std::filesystem::path> appsFolders_;
  std::map<int, App> apps_;
  // Which app each file name was last read for.
  std::map<std::string, int, std::less<>> idsByFileName_;
  std::map<int, Subscription> subscriptions_;
};

}  // namespace engine
