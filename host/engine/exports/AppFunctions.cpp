#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "Interfaces/Text.h"
#include "host/engine/exports/Export.h"

using namespace engine;

bool TovekGetAppStats(EngineAppStats* stats, EngineError* error) {
  return Immediate(error, [&](Service& service) {
    constexpr uint32_t kLabelSize = 16;
    const auto apps = service.catalogue.Apps();
    *stats = {.appCount = static_cast<uint32_t>(apps.size()),
              .nameSize = GetBufferSize(apps, &App::NameSize),
              .labelSize = kLabelSize,
              .cacheFileNameSize =
                  GetBufferSize(apps, [](const App& app) { return app.fileName.size(); })};
  });
}

bool TovekGetAppIds(int32_t* ids, uint32_t count, EngineError* error) {
  return Immediate(error,
                   [&](Service& service) { WriteIds(service.catalogue.Apps(), ids, count); });
}

namespace {

// The numbers of an app that `TovekEnumerateApp` and `TovekVisitApps` both give.
template <typename Record>
void FillNumbers(Service& service, const App& app, Record& record) {
  record.id = app.id;
  record.latestVersion = app.version;
  record.installedVersion = service.library.GetLoadedBytes(app) != 0 ? app.version : 0;
  record.minimumCacheSizeMb = record.fullCacheSizeMb =
      app.IsCache() ? service.library.GetTotalMegabytes(app) : 0;
}

}  // namespace

bool TovekEnumerateApp(int32_t appId, EngineApp* app, EngineError* error) {
  return Immediate(error, [&](Service& service) {
    const App& entry = service.catalogue.GetApp(appId);
    FillNumbers(service, entry, *app);
    app->dependencyCount = static_cast<int32_t>(service.library.GetDependencies(entry).size());
    WriteText(app->name, app->nameSize, entry.Name());
    WriteText(app->latestLabel, app->latestLabelSize, std::to_string(app->latestVersion));
    WriteText(app->installedLabel, app->installedLabelSize, std::to_string(app->installedVersion));
    WriteText(app->cacheFileName, app->cacheFileNameSize, entry.fileName);
  });
}

bool TovekVisitApps(const char* const* keys, uint32_t keyCount, EngineAppVisitor visit,
                    void* context, EngineError* error) {
  return Immediate(error, [&](Service& service) {
    // Room for the texts that an app does not hold as they are given, kept from app to app.
    std::vector<std::string> rooms(keyCount);
    std::vector<const char*> valueTexts(keyCount);
    const std::vector<App::InfoKey> infoKeys(keys, keys + keyCount);
    // An app has a few keys of its own and is asked for many, so each of its keys is matched
    // with those asked for, by their names in lower case. Those that the engine may answer
    // itself are asked for each app.
    std::unordered_multimap<std::string, uint32_t> askedByName;
    std::vector<uint32_t> engineKeys;
    for (uint32_t i = 0; i < keyCount; ++i) {
      if (infoKeys[i].kind == App::InfoKey::Kind::kOfFile) {
        askedByName.emplace(text::ToLower(keys[i]), i);
      } else {
        engineKeys.push_back(i);
      }
    }
    std::string lowerName;
    std::string folder;
    std::string name;
    service.library.ListCacheFiles();
    for (const App& app : service.catalogue.Apps()) {
      EngineAppSummary summary;
      FillNumbers(service, app, summary);
      summary.subscribed = service.store.Owns(app);
      const std::vector<EngineAppDependency> dependencies = service.library.GetDependencies(app);
      summary.cacheSizeMb = service.library.GetCacheMegabytes(app);
      summary.content = service.library.GetLoaded(dependencies);
      summary.dependencies = dependencies.data();
      summary.dependencyCount = static_cast<int32_t>(dependencies.size());
      const std::string& path = service.library.AppFolder(app, folder);
      summary.folder = path.size() < kEnginePathSize ? path.c_str() : "";
      summary.name = app.Name(name).data();
      if (!app.game) summary.sharedName = &app.name;
      summary.cacheFileName = app.fileName.c_str();
      summary.sharedCacheFileName = &app.fileName;
      std::ranges::fill(valueTexts, "");
      app.info.ForEach([&](std::string_view name, std::string_view value) {
        lowerName.assign(name);
        std::ranges::transform(lowerName, lowerName.begin(),
                               [](char c) { return text::ToLower(c); });
        for (auto [asked, end] = askedByName.equal_range(lowerName); asked != end; ++asked) {
          valueTexts[asked->second] = value.data();
        }
      });
      for (const uint32_t i : engineKeys) {
        valueTexts[i] = app.GetInfo(infoKeys[i], rooms[i]).data();
      }
      summary.values = valueTexts.data();
      visit(context, &summary);
    }
  });
}

bool TovekIsAppSubscribed(int32_t appId, bool* subscribed, bool* pending, EngineError* error) {
  return Immediate(error, [&](Service& service) {
    *subscribed = service.store.Owns(service.catalogue.GetApp(appId));
    *pending = false;
  });
}

bool TovekEnumerateAppDependency(int32_t appId, int32_t index, EngineAppDependency* dependency,
                                 EngineError* error) {
  return Immediate(error, [&](Service& service) {
    *dependency = At(service.library.GetDependencies(service.catalogue.GetApp(appId)), index);
  });
}

bool TovekInsertAppDependency(int32_t appId, int32_t /*index*/,
                              const EngineAppDependency* dependency, EngineError* error) {
  return Immediate(error, [&](Service& service) {
    service.GetOwnedApp(dependency->cacheId);
    service.library.AddDependency(service.GetOwnedApp(appId), dependency->cacheId);
  });
}

bool TovekRemoveAppDependency(int32_t appId, int32_t index, EngineError* error) {
  return Immediate(error, [&](Service& service) {
    const App& app = service.GetOwnedApp(appId);
    service.library.RemoveDependency(app, At(service.library.GetDependencies(app), index));
  });
}

bool TovekGetAppDir(int32_t appId, char* folder, EngineError* error) {
  return Immediate(error, [&](Service& service) {
    WritePath(folder, service.library.AppFolder(service.catalogue.GetApp(appId)));
  });
}

bool TovekGetAppUserDefinedInfo(int32_t appId, const char* key, char* value, uint32_t size,
                                uint32_t* length, EngineError* error) {
  return Immediate(error, [&](Service& service) {
    *length = WriteText(value, size, service.catalogue.GetApp(appId).GetInfo(key));
  });
}

bool TovekGetAppUpdateStats(int32_t appId, EngineUpdateKind kind, EngineUpdateStats* stats,
                            EngineError* error) {
  return Immediate(error, [&](Service& service) {
    const App& app = service.catalogue.GetApp(appId);
    if (kind == EngineUpdateKind::kTransferred) {
      *stats = {.total = service.library.GetReceivedBytes(app)};
    } else {
      *stats = service.library.GetLoaded(app);
    }
  });
}

bool TovekGetTotalUpdateStats(EngineUpdateStats* stats, EngineError* error) {
  return Immediate(
      error, [&](Service& service) { *stats = {.total = service.library.GetReceivedBytes()}; });
}

bool TovekGetSponsorUrl(int32_t appId, char* url, uint32_t size, uint32_t* length,
                        EngineError* error) {
  return Immediate(error, [&](Service& service) {
    *length = WriteText(url, size, service.catalogue.GetApp(appId).GetInfo("SponsorURL"));
  });
}

bool TovekGetContentServerInfo(int32_t appId, EngineContentServer* server, int32_t* serverId,
                               EngineError* error) {
  return Immediate(error, [&](Service& service) {
    service.catalogue.GetApp(appId);
    WriteField(server->name, "localhost");
    *serverId = 1;
  });
}
