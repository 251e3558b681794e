#pragma once

#include <array>
#include <memory>
#include <mutex>
#include <string>

#include "Common/Inc/ExceptionHolder.h"
#include "OrrickProto/Client/FindTovekServers/FindTovekServers.h"
#include "OrrickProto/Common/Inc/GeneralDirectoryServerCommands.h"

namespace orrick {

class CRequestInProgressException
    : public common::Cloneable<CRequestInProgressException, common::CRuntimeError,
                               common::TypeCheck::kExact> {
 public:
  CRequestInProgressException()
      : Cloneable("Requesting server addresses", common::MessageStorage::kLiteral) {}
};

// Runs one lookup thread for each kind of server and keeps the outcomes. The threads share its
// ownership, so nobody has to wait for them.
class CServerFinder : public std::enable_shared_from_this<CServerFinder> {
 public:
  explicit CServerFinder(std::string directorySetting) : setting_(std::move(directorySetting)) {}

  static bool IsKnown(ServerKind kind);

  // The servers that the kind's lookup found. Throws CRequestInProgressException until it has
  // ended, and then what it failed with.
  common::IPAddrPorts GetServerKindLookup(ServerKind kind);

 private:
  static constexpr std::array<std::uint8_t, 5> kCommandOfKind = {11, 15, 16, 20, 24};

  enum class LookupState { kIdle, kRunning, kFinished };

  struct ServerKindLookup {
    common::IPAddrPorts servers;
    common::CExceptionHolder failure;
    LookupState state = LookupState::kIdle;
  };

  void StartThread(std::size_t kind);
  void FindServersThread(std::size_t kind) noexcept;
  ServerKindLookup LookUp(std::size_t kind);

  const std::string setting_;
  std::once_flag directoryLoaded_;  // By the first thread, since names may take long to resolve.
  Directory directory_;

  std::mutex lock_;
  std::array<ServerKindLookup, kCommandOfKind.size()> lookups_;
};

}  // namespace orrick
