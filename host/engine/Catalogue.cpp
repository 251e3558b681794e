#include "host/engine/Catalogue.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <set>
#include <unordered_map>

#include "host/engine/CatalogueText.h"
#include "host/engine/EngineFailure.h"
#include "host/engine/Files.h"
#include "host/os/files/OpenFolder.h"
#include "host/os/system/Processors.h"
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
constexpr std::string_view kGameFolderKey = "gamedir";
constexpr std::string_view kPrimaryCacheKey = "primarycache";
constexpr std::string_view kCacheNameEnd = " Content";
// The threads that read the files of a large folder of apps, and the files that make one worth it.
constexpr std::size_t kMostReadingThreads = 6;
constexpr std::size_t kLeastFilesAThread = 256;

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

// After those that `ids` holds.
void ParseIds(std::string_view list, std::vector<int>& ids) {
  for (std::size_t begin = 0; begin < list.size();) {
    const std::size_t end = std::min(list.find(' ', begin), list.size());
    if (end > begin) ids.push_back(text::ParseInt(list.substr(begin, end - begin)));
    begin = end + 1;
  }
}

std::vector<int> ParseIds(std::string_view list) {
  std::vector<int> ids;
  ParseIds(list, ids);
  return ids;
}

IdList ReadIds(std::string_view list, std::vector<int>& room) {
  room.clear();
  ParseIds(list, room);
  return IdList(room);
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

// The key of that name, in any letter case.
const TextKey* FindKey(std::span<const TextKey> keys, std::string_view name) {
  const auto found = std::ranges::find_if(
      keys, [&](const TextKey& key) { return text::EqualsNoCase(key.name, name); });
  return found == keys.end() ? nullptr : &*found;
}

// As the toolkit's reader answers for a key of a file: a section has no text and counts as 0.
int GetInt(std::span<const TextKey> keys, std::string_view name, int fallback = 0) {
  const TextKey* key = FindKey(keys, name);
  if (!key) return fallback;
  return key->isText ? text::ParseInt(key->value) : 0;
}

std::string_view GetText(std::span<const TextKey> keys, std::string_view name,
                         std::string_view fallback = {}) {
  const TextKey* key = FindKey(keys, name);
  return key && key->isText ? key->value : fallback;
}

int GetAmount(std::span<const TextKey> keys, std::string_view name) {
  return std::max(0, GetInt(keys, name));
}

bool AnyoneMayPreload(std::span<const TextKey> game) {
  const std::string_view state = GetText(game, "state");
  return text::EqualsNoCase(state, "eStatePreloadOnly") ||
         text::EqualsNoCase(state, "eStatePreorderOrPreload");
}

// Of the folder's entries in the order of their names.
App::SourceFolder FindSourceFolder(std::span<const os::OpenFolder::Entry* const> entries,
                                   std::string_view name) {
  using Kind = os::OpenFolder::Kind;
  const auto found = std::ranges::lower_bound(
      entries, name, {},
      [](const os::OpenFolder::Entry* entry) { return std::string_view(entry->name); });
  if (found == entries.end() || (*found)->name != name) return App::SourceFolder::kMissing;
  if ((*found)->kind == Kind::kFolder) return App::SourceFolder::kPresent;
  return (*found)->kind == Kind::kUnknown ? App::SourceFolder::kUnknown
                                          : App::SourceFolder::kMissing;
}

}  // namespace

App::InfoKey::InfoKey(std::string_view name) : name(name) {
  if (text::EqualsNoCase(name, kPrimaryCacheKey)) {
    kind = Kind::kPrimaryCache;
  } else if (text::EqualsNoCase(name, kGameFolderKey)) {
    kind = Kind::kGameFolder;
  } else if (text::EqualsNoCase(name, kNameKey)) {
    kind = Kind::kName;
  }
}

std::string_view App::GetInfo(const InfoKey& key, std::string& room) const {
  using enum InfoKey::Kind;
  // A game's own keys, of which the first overrides its file.
  const bool isGame = !IsCache();
  if (isGame && key.kind == kPrimaryCache) return room = std::to_string(primaryCache);
  if (const std::optional<std::string_view> found = info.Find(key.name)) return *found;
  if (isGame && key.kind == kGameFolder) return fileName.view();
  if (namedInInfo && key.kind == kName) return name;
  return "";
}

std::string App::GetInfo(std::string_view key) const {
  std::string room;
  return std::string(GetInfo(InfoKey(key), room));
}

std::string App::Name() const {
  std::string room;
  return std::string(Name(room));
}

std::string_view App::Name(std::string& room) const {
  if (!game) return name.view();
  room.assign(game->name.view()).append(kCacheNameEnd);
  return room;
}

std::size_t App::NameSize() const {
  return game ? game->name.size() + kCacheNameEnd.size() : name.size();
}

// What the catalogue holds only while it is read.
class Catalogue::Reading {
 public:
  explicit Reading(Catalogue& catalogue) : catalogue_(catalogue) {}

  // Each app of the folder, in the order of their names.
  void AddApps(const fs::path& folder);
  // The apps that are left, in the order of their ids, with the caches that each needs.
  void Finish();

 private:
  static constexpr std::size_t kNone = -1;

  struct Entry {
    App app;
    IdList caches;             // Some may be no caches of the catalogue.
    std::size_t game = kNone;  // Of a primary cache, the entry of its game.
    bool replaced = false;
  };

  // One file of a folder, read on any thread into the two entries that it has room for: its
  // primary cache, if it is a game's, and its app.
  struct File {
    const os::OpenFolder::Entry* entry = nullptr;
    App::SourceFolder source = App::SourceFolder::kMissing;
    std::size_t place = 0;  // Of the two entries.
    bool isGame = false;
    std::optional<std::string> failure;  // Why it was skipped.
    // Where its app's name and then its keys lie in the kept bytes of the thread that read it.
    const std::string* kept = nullptr;
    std::size_t keptAt = 0;
    std::size_t nameSize = 0;
    std::size_t infoSize = 0;
  };

  // What one thread needs, kept from file to file.
  // Allocations that it would otherwise make and let go of for each file keep the others
  // waiting, as the threads share the heap.
  struct Room {
    std::string text;
    std::vector<TextKey> keys;
    std::vector<int> ids;
    std::vector<const TextKey*> sorted;
    // The name and keys of each app that it read, which the thread of the reading makes into the
    // app's own when the others have ended.
    std::string kept;
  };

  void ReadFiles(const os::OpenFolder& folder, const fs::path& path, std::span<File> files);
  void ReadFile(const os::OpenFolder& folder, const fs::path& path, File& file, Room& room);
  void AddApp(const File& file);
  // Each thread's, until the apps that they read are added.
  std::vector<Room> rooms_;
  void Put(std::size_t place);
  // The entry that the later one of that file name replaces.
  void DropEarlier(int id, std::string_view fileName);

  Catalogue& catalogue_;
  // Each folder's listing, which the file names below point into.
  std::list<std::vector<os::OpenFolder::Entry>> listings_;
  std::vector<Entry> read_;
  // The entry of each id, which is below twice the primary caches' base.
  std::vector<std::size_t> latest_ = std::vector<std::size_t>(2 * kPrimaryCacheIdBase, kNone);
  // Which app each file name was last read for.
  std::unordered_map<std::string_view, int> idsByFileName_;
};

void Catalogue::Reading::AddApps(const fs::path& folder) {
  const fs::path& kept = catalogue_.appsFolders_.emplace_back(folder);
  const std::optional<os::OpenFolder> open = os::OpenFolder::Open(folder);
  if (!open) return;
  const std::vector<os::OpenFolder::Entry>& entries = listings_.emplace_back(open->List());
  // By their names, which sort far more cheaply than the entries.
  std::vector<const os::OpenFolder::Entry*> sorted;
  sorted.reserve(entries.size());
  for (const os::OpenFolder::Entry& entry : entries) {
    sorted.push_back(&entry);
  }
  std::ranges::sort(sorted, {}, [](const os::OpenFolder::Entry* entry) -> std::string_view {
    return entry->name;
  });
  std::vector<File> files;
  for (const os::OpenFolder::Entry* entry : sorted) {
    const std::string& name = entry->name;
    if (name.starts_with('.') || !name.ends_with(kAppExtension)) continue;
    const std::string_view fileName(name.data(), name.size() - kAppExtension.size());
    files.push_back({.entry = entry,
                     .source = FindSourceFolder(sorted, fileName),
                     .place = read_.size() + 2 * files.size()});
  }
  read_.resize(read_.size() + 2 * files.size());
  ReadFiles(*open, kept, files);
  idsByFileName_.reserve(idsByFileName_.size() + files.size());
  for (const File& file : files) {
    if (file.failure) {
      std::fprintf(stderr, "tovek: skipping %s: %s\n", (folder / file.entry->name).c_str(),
                   file.failure->c_str());
    } else {
      AddApp(file);
    }
  }
  rooms_.clear();
}

void Catalogue::Reading::ReadFiles(const os::OpenFolder& folder, const fs::path& path,
                                   std::span<File> files) {
  // Most of the time goes to the system's opening of each file, so a few threads share them.
  const std::size_t threads =
      os::CountSharingThreads(files.size(), kMostReadingThreads, kLeastFilesAThread);
  rooms_.assign(threads, {});
  os::RunShares(threads, files.size(), [&](std::size_t share, std::size_t begin, std::size_t end) {
    for (File& file : files.subspan(begin, end - begin)) {
      ReadFile(folder, path, file, rooms_[share]);
    }
  });
}

void Catalogue::Reading::ReadFile(const os::OpenFolder& folder, const fs::path& path, File& file,
                                  Room& room) {
  const EngineError error = Attempt([&] {
    const std::string& name = file.entry->name;
    const std::string_view fileName(name.data(), name.size() - kAppExtension.size());
    const std::optional<std::string_view> text = folder.ReadFile(name, file.entry->kind, room.text);
    if (!text) ThrowOsFailure("Cannot read", path / name);
    std::vector<TextKey>& keys = room.keys;
    // The toolkit's reader, for what the plain form does not cover.
    std::optional<KeyValues> tree;
    if (!ReadPlainKeys(*text, keys)) {
      tree.emplace("app");
      Require(tree->LoadFromText(*text), EngineCode::kBadArgument, kDamaged);
      ListKeys(*tree, keys);
    }
    Entry& entry = read_[file.place + 1] =
        Entry{.app = {.id = GetInt(keys, "id"),
                      .version = GetInt(keys, "version", 1),
                      .source = file.source,
                      .minimumBytes = GetAmount(keys, "megabytes") * kMegabyte,
                      .appsFolder = &path,
                      .subscriptions = ReadIds(
                          GetText(keys, "subscriptions", std::to_string(kDefaultSubscription)),
                          room.ids)}};
    App& app = entry.app;
    const std::string_view appName = GetText(keys, kNameKey, fileName);
    // Its primary cache goes first.
    std::vector<int>& caches = room.ids;
    caches.assign(1, 0);
    ParseIds(GetText(keys, "caches"), caches);
    Require(app.id > 0 && app.id < kPrimaryCacheIdBase, EngineCode::kBadArgument,
            "its \"id\" is missing or too large");
    file.isGame = FindKey(keys, "program") != nullptr;
    app.primaryCache = file.isGame ? kPrimaryCacheIdBase + app.id : app.id;
    caches.front() = app.primaryCache;
    entry.caches = IdList(caches);
    if (file.isGame) {
      // Everything but the game's keys, which a cache has none of.
      std::vector<int>& subscriptions = room.ids;
      subscriptions.assign(app.subscriptions.begin(), app.subscriptions.end());
      if (AnyoneMayPreload(keys)) subscriptions.push_back(kDefaultSubscription);
      read_[file.place] = {.app = {.id = app.primaryCache,
                                   .version = app.version,
                                   .primaryCache = app.primaryCache,
                                   .source = app.source,
                                   .minimumBytes = app.minimumBytes,
                                   .appsFolder = app.appsFolder,
                                   .subscriptions = IdList(subscriptions)},
                           .caches = IdList(std::span(&app.primaryCache, 1)),
                           .game = file.place + 1};
    }
    // A long name would be kept twice.
    const auto named = std::ranges::find_if(keys, [&](const TextKey& key) {
      return text::EqualsNoCase(key.name, kNameKey) && key.value == appName;
    });
    if (named != keys.end()) {
      app.namedInInfo = true;
      keys.erase(named);
    }
    file.kept = &room.kept;
    file.keptAt = room.kept.size();
    file.nameSize = appName.size();
    room.kept.append(appName);
    AppInfo::Write(keys, room.sorted, room.kept);
    file.infoSize = room.kept.size() - file.keptAt - file.nameSize;
  });
  if (error.Failed()) {
    read_[file.place] = {};
    read_[file.place + 1] = {};
    file.failure = error.description;
  }
}

void Catalogue::Reading::AddApp(const File& file) {
  App& app = read_[file.place + 1].app;
  const std::string_view kept =
      std::string_view(*file.kept).substr(file.keptAt, file.nameSize + file.infoSize);
  app.name = text::SharedText(kept.substr(0, file.nameSize));
  app.info = AppInfo(kept.substr(file.nameSize));
  // The name in the listing, which lasts while the reading does.
  const std::string_view fileName(file.entry->name.data(),
                                  file.entry->name.size() - kAppExtension.size());
  app.fileName = text::SharedText(fileName);
  if (file.isGame) read_[file.place].app.fileName = app.fileName;
  // Two apps of one file name would share a cache file, so the later one replaces the other.
  if (const auto [earlier, isNew] = idsByFileName_.try_emplace(fileName, app.id); !isNew) {
    DropEarlier(earlier->second, fileName);
    DropEarlier(kPrimaryCacheIdBase + earlier->second, fileName);
    earlier->second = app.id;
  }
  if (file.isGame) Put(file.place);
  Put(file.place + 1);
}

void Catalogue::Reading::Put(std::size_t place) {
  std::size_t& latest = latest_[read_[place].app.id];
  if (latest != kNone) read_[latest].replaced = true;
  latest = place;
}

void Catalogue::Reading::DropEarlier(int id, std::string_view fileName) {
  std::size_t& latest = latest_[id];
  if (latest == kNone || read_[latest].app.fileName != fileName) return;
  read_[latest].replaced = true;
  latest = kNone;
}

void Catalogue::Reading::Finish() {
  // In the order of their ids.
  std::vector<std::size_t> kept;
  for (const std::size_t index : latest_) {
    if (index != kNone) kept.push_back(index);
  }
  std::vector<App>& apps = catalogue_.apps_;
  apps.reserve(kept.size());
  std::vector<std::size_t> places(read_.size(), kNone);
  for (const std::size_t index : kept) {
    places[index] = apps.size();
    apps.push_back(std::move(read_[index].app));
  }
  for (std::size_t place = 0; place < apps.size(); ++place) {
    Entry& entry = read_[kept[place]];
    if (entry.game != kNone) {
      const Entry& game = read_[entry.game];
      // A cache whose game another app has replaced keeps the game's name.
      if (game.replaced) {
        apps[place].name = text::SharedText(std::string(game.app.name).append(kCacheNameEnd));
      } else {
        apps[place].game = &apps[places[entry.game]];
      }
    }
    const auto isCache = [this](int cache) { return catalogue_.IsCache(cache); };
    if (std::ranges::all_of(entry.caches, isCache)) {
      apps[place].caches = std::move(entry.caches);
    } else {
      std::vector<int> caches;
      std::ranges::copy_if(entry.caches, std::back_inserter(caches), isCache);
      apps[place].caches = IdList(caches);
    }
  }
}

Catalogue::Catalogue(std::span<const fs::path> folders)
    : settings_(ReadSettings(*ReadMerged(folders, "Service.qdf"))) {
  const auto subscriptions = ReadMerged(folders, "Subscriptions.qdf");
  for (const KeyValues& keys : subscriptions->SubKeys()) {
    const Subscription subscription = ReadSubscription(keys);
    subscriptions_[subscription.id] = subscription;
  }
  Reading reading(*this);
  for (const fs::path& folder : folders) {
    reading.AddApps(folder / "Apps");
  }
  reading.Finish();
  LinkApps();
}

const App& Catalogue::GetApp(int id) const {
  const App* app = FindApp(id);
  Require(app != nullptr, EngineCode::kNotFound, "There is no such app.");
  return *app;
}

const App* Catalogue::FindApp(int id) const {
  const auto found = std::ranges::lower_bound(apps_, id, {}, &App::id);
  return found != apps_.end() && found->id == id ? &*found : nullptr;
}

const Subscription& Catalogue::GetSubscription(int id) const {
  Require(subscriptions_.contains(id), EngineCode::kNotFound, "There is no such subscription.");
  return subscriptions_.at(id);
}

void Catalogue::LinkApps() {
  for (const App& app : apps_) {
    for (const int subscription : std::set(app.subscriptions.begin(), app.subscriptions.end())) {
      if (subscriptions_.contains(subscription))
        subscriptions_[subscription].apps.push_back(app.id);
    }
  }
  for (auto& [id, subscription] : subscriptions_) {
    subscription.apps.shrink_to_fit();
  }
}

}  // namespace engine
