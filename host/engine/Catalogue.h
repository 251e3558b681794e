#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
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

  int id = 0;
  std::string name;
  int version = 1;
  std::string fileName;          // Names its cache file and the folder that it runs in.
  std::filesystem::path source;  // The catalogue's folder with its files; it need not exist.
  uint64_t minimumBytes = 0;     // Its cache is padded to this size.
  int primaryCache = 0;
  std::vector<int> caches;  // All that it cannot do without, the primary one first.
  std::vector<int> subscriptions;
  std::map<std::string, std::string, text::LessNoCase> info;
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

  const ServiceSettings& Settings() const { return settings_; }
  const std::map<int, App>& Apps() const { return apps_; }
  const std::map<int, Subscription>& Subscriptions() const { return subscriptions_; }

  // An unknown id fails.
  const App& GetApp(int id) const;
  const Subscription& GetSubscription(int id) const;

  bool IsCache(int id) const { return apps_.contains(id) && apps_.at(id).IsCache(); }

 private:
  void AddApps(const std::filesystem::path& folder);
  void AddApp(const std::filesystem::path& file);
  void LinkApps();

  ServiceSettings settings_;
  std::map<int, App> apps_;
  std::set<std::string> fileNames_;  // Of every app read, also those since replaced.
  std::map<int, Subscription> subscriptions_;
};

}  // namespace engine
