#include "host/engine/Catalogue.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "host/engine/EngineFailure.h"
#include "host/engine/Files.h"
#include "skarl2/controls/data/KeyValues.h"

namespace engine {

namespace fs = std::filesystem;
using skarl2::KeyValues;

namespace {

constexpr int kDefaultSubscription = 0;
// A game's primary cache has the game's id plus this; the catalogue's own ids stay below it.
constexpr int kPrimaryCacheIdBase = 30000;
constexpr uint64_t kKilobyte = 1024;
constexpr uint64_t kMegabyte = 1024 * kKilobyte;

constexpr const char* kDamaged = "it is cut off or damaged";
constexpr std::string_view kAppExtension = ".qdf";
constexpr std::string_view kNameKey = "name";

// A damaged file is left out as a whole, so that none of it is taken for what was meant.
skarl2::KeyValuesPtr ReadMerged(std::span<const fs::path> folders, std::string_view name) {
  auto merged = std::make_unique<KeyValues>(name);
  for (const fs::path& folder : folders) {
    const fs::path file = folder / name;
    if (!fs::is_regular_file(file)) continue;
    const std::string text = ReadWholeFile(file);
    if (KeyValues(name).LoadFromText(text)) {
      merged->LoadFromText(text);
    } else {
      std::fprintf(stderr, "tovek: skipping %s: %s\n", file.c_str(), kDamaged);
    }
  }
  return merged;
}

std::vector<int> ParseIds(std::string_view list) {
  std::vector<int> ids;
  for (const std::string_view word : text::Split(list, ' ')) {
    if (!word.empty()) ids.push_back(text::ParseInt(word));
  }
  return ids;
}

int GetAmount(const KeyValues& keys, std::string_view key) {
  return std::max(0, keys.GetInt(key));
}

ServiceSettings ReadSettings(const KeyValues& keys) {
  return {.bytesPerSecond = GetAmount(keys, "KilobytesPerSecond") * kKilobyte,
          .ticketLifetime = std::chrono::seconds(GetAmount(keys, "TicketSeconds")),
          .offline = keys.GetBool("Offline")};
}

Subscription ReadSubscription(const KeyValues& keys) {
  Subscription subscription{.id = text::ParseInt(keys.GetName()),
                            .name = keys.GetString("name"),
                            .price = GetAmount(keys, "price"),
                            .isPreorder = keys.GetBool("preorder"),
                            .requiresShipping = keys.FindKey("shipping") != nullptr,
                            .domesticShippingCost = GetAmount(keys, "shipping/domestic"),
                            .internationalShippingCost = GetAmount(keys, "shipping/international")};
  if (!keys.GetBool("forSale", true)) {
    subscription.billingType = BillingType::kNotForSale;
  } else if (subscription.price > 0) {
    subscription.billingType = BillingType::kCreditCard;
  }
  if (const KeyValues* discounts = keys.FindKey("discounts")) {
    for (const KeyValues& discount : discounts->SubKeys()) {
      subscription.discounts.push_back({discount.GetName(), GetAmount(discount, "amount"),
                                        ParseIds(discount.GetString("holders"))});
    }
  }
  return subscription;
}

// The file "<fileName>.qdf" in the folder.
App ReadApp(const fs::path& folder, std::string_view fileName) {
  KeyValues keys("app");
  const std::string file = std::string(fileName).append(kAppExtension);
  Require(keys.LoadFromText(ReadWholeFile(folder / file)), EngineCode::kBadArgument, kDamaged);
  App app{.id = keys.GetInt("id"),
          .name = keys.GetString("name", fileName),
          .version = keys.GetInt("version", 1),
          .fileName = std::string(fileName),
          .appsFolder = &folder,
          .minimumBytes = GetAmount(keys, "megabytes") * kMegabyte,
          .caches = ParseIds(keys.GetString("caches")),
          .subscriptions =
              ParseIds(keys.GetString("subscriptions", std::to_string(kDefaultSubscription)))};
  Require(app.id > 0 && app.id < kPrimaryCacheIdBase, EngineCode::kBadArgument,
          "its \"id\" is missing or too large");
  for (const KeyValues& key : keys.SubKeys()) {
    std::string value = key.GetString();
    // A long name would be kept twice.
    if (text::EqualsNoCase(key.GetName(), kNameKey) && value == app.name) {
      app.namedInInfo = true;
      if (const auto earlier = app.info.find(kNameKey); earlier != app.info.end())
        app.info.erase(earlier);
    } else {
      app.info.insert_or_assign(key.GetName(), std::move(value));
    }
  }
  return app;
}

bool AnyoneMayPreload(const App& game) {
  const std::string state = game.GetInfo("state");
  return text::EqualsNoCase(state, "eStatePreloadOnly") ||
         text::EqualsNoCase(state, "eStatePreorderOrPreload");
}

// Everything but the game's keys, which a cache has none of.
App MakePrimaryCache(const App& game) {
  App cache{.id = game.primaryCache,
            .name = game.name + " Content",
            .version = game.version,
            .fileName = game.fileName,
            .appsFolder = game.appsFolder,
            .minimumBytes = game.minimumBytes,
            .primaryCache = game.primaryCache,
            .caches = {game.primaryCache},
            .subscriptions = game.subscriptions};
  if (AnyoneMayPreload(game)) cache.subscriptions.push_back(kDefaultSubscription);
  return cache;
}

}  // namespace

std::string App::GetInfo(std::string_view key) const {
  if (const auto found = info.find(key); found != info.end()) return found->second;
  return namedInInfo && text::EqualsNoCase(key, kNameKey) ? name : std::string();
}

Catalogue::Catalogue(std::span<const fs::path> folders)
    : settings_(ReadSettings(*ReadMerged(folders, "Service.qdf"))) {
  const auto subscriptions = ReadMerged(folders, "Subscriptions.qdf");
  for (const KeyValues& keys : subscriptions->SubKeys()) {
    const Subscription subscription = ReadSubscription(keys);
    subscriptions_[subscription.id] = subscription;
  }
  for (const fs::path& folder : folders) {
    AddApps(folder / "Apps");
  }
  LinkApps();
}

const App& Catalogue::GetApp(int id) const {
  Require(apps_.contains(id), EngineCode::kNotFound, "There is no such app.");
  return apps_.at(id);
}

const Subscription& Catalogue::GetSubscription(int id) const {
  Require(subscriptions_.contains(id), EngineCode::kNotFound, "There is no such subscription.");
  return subscriptions_.at(id);
}

void Catalogue::AddApps(const fs::path& folder) {
  const fs::path& kept = appsFolders_.emplace_back(folder);
  // Names alone, which sort far more cheaply than paths, in the same order.
  std::vector<std::string> names;
  std::error_code missing;
  for (fs::directory_iterator entry(folder, missing); !missing && entry != fs::directory_iterator();
       entry.increment(missing)) {
    std::string name = entry->path().filename();
    if (!name.starts_with('.') && name.ends_with(kAppExtension)) names.push_back(std::move(name));
  }
  std::ranges::sort(names);
  for (const std::string& name : names) {
    const std::string_view fileName(name.data(), name.size() - kAppExtension.size());
    if (const EngineError error = Attempt([&] { AddApp(kept, fileName); }); error.Failed()) {
      std::fprintf(stderr, "tovek: skipping %s: %s\n", (folder / name).c_str(), error.description);
    }
  }
}

void Catalogue::AddApp(const fs::path& folder, std::string_view fileName) {
  App app = ReadApp(folder, fileName);
  // Two apps of one file name would share a cache file, so the later one replaces the other.
  if (const auto earlier = idsByFileName_.find(fileName); earlier != idsByFileName_.end()) {
    for (const int id : {earlier->second, kPrimaryCacheIdBase + earlier->second}) {
      if (const auto other = apps_.find(id);
          other != apps_.end() && other->second.fileName == fileName)
        apps_.erase(other);
    }
    earlier->second = app.id;
  } else {
    idsByFileName_.emplace(fileName, app.id);
  }

  const bool isGame = app.info.contains("program");
  app.primaryCache = isGame ? kPrimaryCacheIdBase + app.id : app.id;
  app.caches.insert(app.caches.begin(), app.primaryCache);
  if (isGame) {
    app.info.emplace("gamedir", app.fileName);
    app.info.insert_or_assign("primarycache", std::to_string(app.primaryCache));
    apps_.insert_or_assign(app.primaryCache, MakePrimaryCache(app));
  }
  const int id = app.id;
  apps_.insert_or_assign(id, std::move(app));
}

void Catalogue::LinkApps() {
  for (auto& [id, app] : apps_) {
    std::erase_if(app.caches, [this](int cache) { return !IsCache(cache); });
    for (const int subscription : std::set(app.subscriptions.begin(), app.subscriptions.end())) {
      if (subscriptions_.contains(subscription)) subscriptions_[subscription].apps.push_back(id);
    }
  }
}

}  // namespace engine
