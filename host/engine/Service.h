#pragma once

#include <filesystem>

#include "host/engine/Calls.h"
#include "host/engine/Catalogue.h"
#include "host/engine/Database.h"
#include "host/engine/Notifier.h"
#include "host/engine/accounts/Accounts.h"
#include "host/engine/accounts/Session.h"
#include "host/engine/accounts/Store.h"
#include "host/engine/content/Library.h"
#include "host/engine/content/Mounts.h"
#include "host/engine/content/Processes.h"

namespace engine {

// The whole content service, on this machine. Only one thread at a time may use it.
struct Service {
  // The running service, which is started on first use and again after `Stop`, but not after
  // `ShutDown`: a client that has shut the engine down for good has no more use for it.
  static Service& Get();
  // Null while none runs.
  static Service* FindRunning();
  static void Stop();
  static void ShutDown();

  Service(const std::filesystem::path& clientFolder, const std::filesystem::path& dataFolder);

  void RequireOnline() const;
  // Fails unless the user owns the app.
  const App& GetOwnedApp(int id) const;
  // Fails unless the user owns the app or may preload it.
  const App& GetLoadableApp(int id) const;
  // Goes on with the user's downloads that an earlier run left unfinished.
  void ResumeLoading();

  const Catalogue catalogue;
  Database database;
  Notifier notifier;
  Accounts accounts;
  Session session;
  Store store;
  Library library;
  Mounts mounts;
  Processes processes;
  Calls calls;
};

}  // namespace engine
