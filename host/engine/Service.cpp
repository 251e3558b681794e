#include "host/engine/Service.h"

#include <dlfcn.h>

#include <array>
#include <atomic>
#include <optional>

#include "host/engine/EngineFailure.h"
#include "host/os/processes/Environment.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::optional<Service> runningService;
std::atomic<bool> shutDown = false;  // Until the next `Stop`.

// The folder of this library.
fs::path FindClientFolder() {
  Dl_info library{};
  Require(dladdr(&runningService, &library) != 0, EngineCode::kUnknown,
          "The client's folder is unknown.");
  return fs::absolute(library.dli_fname).parent_path();
}

fs::path FindDataFolder() {
  const auto folder = os::GetEnvironment("TovekInstallPath");
  return folder ? fs::absolute(*folder) : fs::current_path();
}

}  // namespace

Service& Service::Get() {
  Require(!shutDown, EngineCode::kUnknown, "The engine has been shut down.");
  if (!runningService) runningService.emplace(FindClientFolder(), FindDataFolder());
  return *runningService;
}

Service* Service::FindRunning() {
  return runningService ? &*runningService : nullptr;
}

void Service::Stop() {
  runningService.reset();
  shutDown = false;
}

void Service::ShutDown() {
  Stop();
  shutDown = true;
}

Service::Service(const fs::path& clientFolder, const fs::path& dataFolder)
    : catalogue(std::array{clientFolder / "Catalogue", dataFolder / "Catalogue"}),
      database(dataFolder / "Service/service.db"),
      accounts(database, dataFolder / "Outbox"),
      session(accounts, catalogue.Settings().ticketLifetime),
      store(database, session, notifier),
      library(catalogue, database, notifier, dataFolder),
      processes(clientFolder / "bin") {}

void Service::RequireOnline() const {
  Require(!catalogue.Settings().offline, EngineCode::kOffline, "The service is offline.");
}

const App& Service::GetOwnedApp(int id) const {
  session.User();
  const App& app = catalogue.GetApp(id);
  Require(store.Owns(app), EngineCode::kNotSubscribed, "The account does not have this app.");
  return app;
}

const App& Service::GetLoadableApp(int id) const {
  const App& app = catalogue.GetApp(id);
  GetOwnedApp(app.primaryCache);
  return app;
}

void Service::ResumeLoading() {
  for (const int id : library.GetLoadingApps()) {
    // A download that cannot go on must not spoil the log-in; its next launch will report why.
    Attempt([&] {
      const App& app = GetLoadableApp(id);
      if (!library.IsComplete(app)) library.StartLoading(app);
    });
  }
}

}  // namespace engine
