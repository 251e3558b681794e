#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Interfaces/Text.h"
#include "host/engine/exports/Export.h"
#include "host/os/files/Paths.h"
#include "host/os/processes/CommandLine.h"

using namespace engine;

bool TovekGetCacheDefaultDirectory(char* folder, EngineError* error) {
  return Immediate(error,
                   [&](Service& service) { WritePath(folder, service.library.CacheFolder()); });
}

bool TovekIsCacheLoadingEnabled(int32_t appId, bool* enabled, EngineError* error) {
  return Immediate(error, [&](Service& service) {
    *enabled = std::ranges::count(service.library.GetLoadingApps(), appId) != 0;
  });
}

EngineHandle TovekMountFilesystem(int32_t appId, const char* /*mountPoint*/, EngineError* error) {
  EngineHandle mount = 0;
  Immediate(error,
            [&](Service& service) { mount = service.mounts.Mount(service.GetOwnedApp(appId)); });
  return mount;
}

bool TovekUnmountFilesystem(EngineHandle filesystem, EngineError* error) {
  return Immediate(error, [&](Service& service) { service.mounts.Unmount(filesystem); });
}

EngineHandle TovekFindFirst(const char* pattern, EngineFindFilter /*filter*/,
                            EngineFindEntry* entry, EngineError* error) {
  EngineHandle search = 0;
  const bool found = Immediate(error, [&](Service& service) {
    search = service.mounts.BeginSearch(pattern);
    *entry = service.mounts.GetNext(search);
  });
  return found ? search : 0;
}

int32_t TovekFindNext(EngineHandle search, EngineFindEntry* entry, EngineError* error) {
  return Immediate(error, [&](Service& service) { *entry = service.mounts.GetNext(search); }) ? 0
                                                                                              : -1;
}

EngineCallHandle TovekGetAppCacheSize(int32_t appId, int32_t* sizeMb, EngineError* error) {
  return ShortCall(error, [&](Service& service) {
    *sizeMb = service.library.GetCacheMegabytes(service.catalogue.GetApp(appId));
  });
}

EngineCallHandle TovekSetAppCacheSize(int32_t appId, int32_t sizeMb, EngineError* error) {
  return ShortCall(error, [&](Service& service) {
    const App& app = service.GetLoadableApp(appId);
    if (sizeMb == 0) {
      service.library.DeleteCache(app);
    } else {
      service.library.CreateCache(app);
    }
  });
}

EngineCallHandle TovekStartLoadingCache(int32_t appId, EngineError* error) {
  return ShortCall(error, [&](Service& service) {
    service.library.StartLoading(service.GetLoadableApp(appId));
  });
}

EngineCallHandle TovekStopLoadingCache(int32_t appId, EngineError* error) {
  return ShortCall(error, [&](Service& service) {
    service.library.StopLoading(service.catalogue.GetApp(appId));
  });
}

EngineCallHandle TovekRepairOrDecryptCaches(int32_t appId, EngineError* error) {
  return LongCall(error, [&](Service& service) {
    service.RequireOnline();
    return service.library.Repair(service.GetLoadableApp(appId));
  });
}

EngineCallHandle TovekLoadCacheFromDir(int32_t appId, const char* folder, EngineError* error) {
  return ShortCall(error, [&](Service& service) {
    service.library.ImportCache(service.GetLoadableApp(appId), folder);
  });
}

EngineCallHandle TovekWaitForAppReadyToLaunch(int32_t appId, EngineError* error) {
  return LongCall(error, [&](Service& service) {
    service.session.RequireTicket();
    return service.library.LoadNow(service.GetOwnedApp(appId));
  });
}

namespace {

using Words = std::vector<std::string>;

bool NamesFileIn(const std::string& word, const std::filesystem::path& folder) {
  std::error_code ignored;
  return !word.empty() && std::filesystem::exists(word, ignored) &&
         os::IsInsideFolder(word, folder);
}

// What `TovekLaunchApp` hands the game of its launch text.
std::string TakeOwnWords(std::string_view text, const App& game,
                         const std::filesystem::path& folder) {
  const Words words = os::SplitCommandLine(text);
  for (auto word = words.begin(); word != words.end() && word + 1 != words.end(); ++word) {
    if (text::EqualsNoCase(*word, "-applaunch") && text::ParseInt(word[1]) == game.id)
      return os::JoinCommandLine(Words(word + 2, words.end()));
  }
  const auto file = std::ranges::find_if(
      words, [&](const std::string& word) { return NamesFileIn(word, folder); });
  return file == words.end() ? std::string(text) : os::JoinCommandLine(Words(file, words.end()));
}

}  // namespace

EngineCallHandle TovekLaunchApp(int32_t appId, int32_t /*launchOption*/, const char* arguments,
                                EngineError* error) {
  return ShortCall(error, [&](Service& service) {
    const App& game = service.GetOwnedApp(appId);
    service.processes.RequireNotRunning(game);  // Its files are in use.
    service.library.PrepareToRun(game);
    const std::filesystem::path folder = service.library.AppFolder(game);
    service.processes.Start(game, folder, TakeOwnWords(arguments, game, folder));
  });
}

EngineCallHandle TovekWaitForResources(const char* /*listPath*/, EngineError* error) {
  return LongCall(error, [&](Service& service) {
    return service.library.LoadNow(service.mounts.GetFirstMounted());
  });
}
