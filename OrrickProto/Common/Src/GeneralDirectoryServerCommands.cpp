#include "OrrickProto/Common/Inc/GeneralDirectoryServerCommands.h"

#include <array>

#include "Common/Misc/Bytes.h"
#include "Common/Network/NetworkException.h"

namespace Vantor {
namespace {

constexpr int kNoAuthenticationServerCode = 200;

}  // namespace

CFailedToFindMasterAuthenticationServerException::CFailedToFindMasterAuthenticationServerException()
    : Cloneable("Failed to find Master AuthenticationServer", common::ErrorCodeKind::kNone, 0,
                kNoAuthenticationServerCode) {}

}  // namespace Vantor

namespace orrick {
namespace {

using common::CWSABUFWrapper;
using common::ICommandStatusControl;
using common::IPAddrPort;
using common::IPAddrPorts;

constexpr std::uint32_t kProtocolVersion = 2;
constexpr std::uint8_t kRefused = 0;
constexpr std::size_t kLongestReply = 256;

bool ShakeHands(os::Socket& socket, CWSABUFWrapper& buffer, ICommandStatusControl* control) {
  buffer.AppendUInt32(kProtocolVersion);
  DoCallerAbortableSend(socket, buffer, control);

  buffer.PrepareToReceive(1);
  DoCallerAbortableReceive(socket, buffer, control);
  const auto status = buffer.ExtractNext<std::uint8_t>();
  buffer.DoneExtracting();
  return status != kRefused;
}

IPAddrPorts ReceiveServers(os::Socket& socket, CWSABUFWrapper& buffer,
                           ICommandStatusControl* control) {
  buffer.PrepareToReceiveLengthPrefixedMsg();
  DoCallerAbortableReceive(socket, buffer, control);
  const std::size_t count = buffer.ExtractNext<std::uint16_t>();
  const auto entries = buffer.ExtractGap(count * common::kSerializedIPAddrPortSize);
  buffer.DoneExtracting();
  return common::DeserializeIPAddrPorts(entries);
}

const char* ServerName(MasterServerCommand command) {
  switch (command) {
    case MasterServerCommand::kConfig:
      return "TovekConfigServer";
    case MasterServerCommand::kGlobalTransaction:
      return "GlobalTransactionServer";
    case MasterServerCommand::kBillingBridge:
      return "BillingBridgeServer";
    case MasterServerCommand::kLogProcessing:
      return "LogProcessingServer";
  }
  return "";
}

}  // namespace

os::Socket ConnectToDirectoryServer(const Directory& directory, CWSABUFWrapper& buffer,
                                    ICommandStatusControl* control) {
  for (const IPAddrPort& server : directory.servers) {
    try {
      buffer.Reset();
      os::Socket socket = DoCallerAbortableConnect(server, control, directory.timeLimit);
      if (ShakeHands(socket, buffer, control)) return socket;
      DoCallerAbortableConnectionShutdown(socket, buffer, control);
    } catch (const common::CSocketCommandAbortedByCallerException&) {
      throw;
    } catch (...) {
      // The next server may do better.
    }
  }
  throw common::CNetworkException("Failed to connect to any GeneralDirectoryServer");
}

IPAddrPorts SendDirectoryCommand(std::uint8_t command, const Directory& directory,
                                 ICommandStatusControl* control,
                                 std::span<const std::uint8_t> payload) {
  CWSABUFWrapper buffer(kLongestReply);
  os::Socket socket = ConnectToDirectoryServer(directory, buffer, control);
  socket.ExpireAfter(directory.timeLimit);

  buffer.AppendUInt32(static_cast<std::uint32_t>(sizeof command + payload.size()));
  buffer.AppendByte(command);
  buffer.Append(payload);
  DoCallerAbortableSend(socket, buffer, control);

  IPAddrPorts servers = ReceiveServers(socket, buffer, control);
  ShuffleIPAddrPorts(servers);
  return servers;
}

IPAddrPorts FindServerList(std::uint8_t command, const Directory& directory,
                           ICommandStatusControl* control) {
  return SendDirectoryCommand(command, directory, control, {});
}

IPAddrPort FindMasterServer(MasterServerCommand command, const Directory& directory) {
  const IPAddrPorts servers = FindServerList(static_cast<std::uint8_t>(command), directory);
  if (servers.size() != 1) {
    throw common::CRuntimeError::Format("Failed to find Master %s", ServerName(command));
  }
  return servers.front();
}

IPAddrPort FindMasterServer(AuthenticationServerCommand command, const Directory& directory,
                            std::uint32_t value) {
  std::array<std::uint8_t, sizeof value> payload{};
  common::StoreLittleEndian(value, payload);
  const IPAddrPorts servers =
      SendDirectoryCommand(static_cast<std::uint8_t>(command), directory, nullptr, payload);
  if (servers.size() != 1) throw Vantor::CFailedToFindMasterAuthenticationServerException();
  return servers.front();
}

}  // namespace orrick
