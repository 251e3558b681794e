#include "OrrickProto/Client/FindTovekServers/ServerFinder.h"

#include <cerrno>
#include <system_error>
#include <thread>

#include "Common/Misc/diagnostics/Win32StructuredExceptions.h"
#include "OrrickProto/Client/FindTovekServers/DirectoryServers.h"

namespace orrick {

bool CServerFinder::IsKnown(ServerKind kind) {
  return static_cast<std::size_t>(kind) < kCommandOfKind.size();
}

common::IPAddrPorts CServerFinder::GetServerKindLookup(ServerKind kind) {
  const auto index = static_cast<std::size_t>(kind);
  const std::scoped_lock lock(lock_);
  ServerKindLookup& lookup = lookups_.at(index);
  if (!lookup.servers.empty()) return lookup.servers;
  lookup.failure.Rethrow();

  if (lookup.state == LookupState::kFinished) {
    lookup.state = LookupState::kIdle;
    return {};
  }
  if (lookup.state == LookupState::kIdle) StartThread(index);
  lookup.state = LookupState::kRunning;
  throw CRequestInProgressException();
}

void CServerFinder::StartThread(std::size_t kind) {
  try {
    std::thread(&CServerFinder::FindServersThread, shared_from_this(), kind).detach();
  } catch (const std::system_error& error) {
    errno = error.code().value();
    throw common::CErrorCodeException("Failed to spawn thread", common::ErrorCodeKind::kErrno);
  }
}

void CServerFinder::FindServersThread(std::size_t kind) noexcept {
  try {
    const ServerKindLookup outcome = LookUp(kind);
    const std::scoped_lock lock(lock_);
    lookups_[kind] = outcome;
  } catch (...) {
    // Not even the failure could be kept. The next call but one tries again.
    const std::scoped_lock lock(lock_);
    lookups_[kind].state = LookupState::kFinished;
  }
}

CServerFinder::ServerKindLookup CServerFinder::LookUp(std::size_t kind) {
  const os::ScopedFaultTranslator translator(common::TranslateStructuredException);
  ServerKindLookup outcome{.state = LookupState::kFinished};
  try {
    std::call_once(directoryLoaded_,
                   [this] { directory_.servers = LoadDirectoryServerList(setting_); });
    outcome.servers = FindServerList(kCommandOfKind[kind], directory_);
  } catch (const common::ICloneableException& failure) {
    outcome.failure.Store(failure);
  } catch (const std::exception& failure) {
    outcome.failure.Store(common::CRuntimeError(failure.what()));
  } catch (...) {
    outcome.failure.Store(common::CRuntimeError("unknown error"));
  }
  return outcome;
}

}  // namespace orrick
