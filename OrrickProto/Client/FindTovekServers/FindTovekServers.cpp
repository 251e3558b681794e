#include "OrrickProto/Client/FindTovekServers/FindTovekServers.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include "OrrickProto/Client/FindTovekServers/DirectoryServers.h"
#include "OrrickProto/Client/FindTovekServers/ServerFinder.h"

namespace orrick {
namespace {

std::mutex callerLock;  // Guards the two below, which no lookup thread touches.
std::shared_ptr<CServerFinder> finder;
std::string lastError;

struct Outcome {
  int count = 0;
  common::IPAddrPorts servers;
};

Outcome Consult(ServerKind kind) {
  if (!CServerFinder::IsKnown(kind)) return {};
  const std::scoped_lock lock(callerLock);
  try {
    if (!finder) finder = std::make_shared<CServerFinder>(ReadDirectoryServerSetting());
    const common::IPAddrPorts servers = finder->GetServerKindLookup(kind);
    return {static_cast<int>(servers.size()), servers};
  } catch (const CRequestInProgressException& running) {
    lastError = running.what();
    return {kLookupRunning};
  } catch (const std::exception& failure) {
    lastError = failure.what();
  } catch (...) {
    lastError = "Unknown Exception";
  }
  return {kLookupFailed};
}

}  // namespace

int GetNumFoundServers(ServerKind kind) {
  return Consult(kind).count;
}

FoundServer GetFoundServerIPAddrPort(ServerKind kind, int index) {
  const Outcome outcome = Consult(kind);
  if (index < 0 || index >= outcome.count) return {.status = std::min(outcome.count, 0)};
  return {.ipAddrPort = outcome.servers[index].ToString()};
}

std::string GetFindServersLastError() {
  const std::scoped_lock lock(callerLock);
  return lastError;
}

void UseDirectoryServers(std::string ipAddrPorts) {
  const std::scoped_lock lock(callerLock);
  finder = std::make_shared<CServerFinder>(std::move(ipAddrPorts));
}

}  // namespace orrick
