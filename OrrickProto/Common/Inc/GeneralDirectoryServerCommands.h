#pragma once

#include <chrono>
#include <cstdint>
#include <span>

#include "Common/Inc/ErrorCodeException.h"
#include "Common/Network/WinSockHelperFunctions.h"

namespace Vantor {

class CFailedToFindMasterAuthenticationServerException
    : public common::Cloneable<CFailedToFindMasterAuthenticationServerException,
                               common::CErrorCodeException, common::TypeCheck::kExact> {
 public:
  CFailedToFindMasterAuthenticationServerException();
};

}  // namespace Vantor

// The directory protocol. Each command has a TCP connection of its own; numbers are big-endian.
//
//   client: 4 bytes of version       server: 1 byte of status, 0 to refuse
//   client: 4 bytes of length, 1 byte of command, its payload
//   server: 4 bytes of length, 2 bytes of count, that many serialized IPAddrPorts
namespace orrick {

// The commands that must be answered with exactly one server. The others from 3 to 24, except for
// 7, are answered with a list.
enum class MasterServerCommand : std::uint8_t {
  kConfig = 2,
  kGlobalTransaction = 8,
  kBillingBridge = 17,
  kLogProcessing = 22,
};

// These two also carry a number of the caller's.
enum class AuthenticationServerCommand : std::uint8_t { kFirst = 0, kSecond = 1 };

inline constexpr std::chrono::milliseconds kDirectoryTimeLimit{5000};

struct Directory {
  common::IPAddrPorts servers;  // Tried in this order.

  // For each server's handshake, and again for the command.
  std::chrono::milliseconds timeLimit = kDirectoryTimeLimit;
};

// A connection to the first server that accepts the handshake.
os::Socket ConnectToDirectoryServer(const Directory& directory, common::CWSABUFWrapper& buffer,
                                    common::ICommandStatusControl* control);

// The reply's entries, shuffled. A failure after the handshake is not retried at another server.
common::IPAddrPorts SendDirectoryCommand(std::uint8_t command, const Directory& directory,
                                         common::ICommandStatusControl* control,
                                         std::span<const std::uint8_t> payload);

common::IPAddrPorts FindServerList(std::uint8_t command, const Directory& directory,
                                   common::ICommandStatusControl* control = nullptr);

common::IPAddrPort FindMasterServer(MasterServerCommand command, const Directory& directory);
common::IPAddrPort FindMasterServer(AuthenticationServerCommand command, const Directory& directory,
                                    std::uint32_t value);

}  // namespace orrick
