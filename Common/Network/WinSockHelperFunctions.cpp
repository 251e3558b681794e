#include "Common/Network/WinSockHelperFunctions.h"

#include <thread>

#include "Common/Network/NetworkException.h"
#include "host/os/network/SocketError.h"

namespace common {
namespace {

constexpr std::uint8_t kAcceptByte = 1;
constexpr std::chrono::milliseconds kPauseBetweenPolls{1};

os::Socket OpenStream(const char* failureText, TimeLimit limit) {
  os::Socket socket(os::Socket::Type::kStream);
  if (!socket.IsOpen()) throw CNetworkException(failureText);
  if (limit) socket.ExpireAfter(*limit);
  return socket;
}

[[noreturn]] void ThrowConnectFailure(const IPAddrPort& peer) {
  throw CConnectException("Failed to connect to " + peer.ToString());
}

template <typename Exception>
[[noreturn]] void ThrowTransferFailure() {
  if (os::LastSocketError() == os::kSocketConnectionReset) throw CConnResetException();
  throw Exception();
}

[[noreturn]] void ThrowAborted(const char* literal) {
  throw CSocketCommandAbortedByCallerException(literal, MessageStorage::kLiteral);
}

void Pause(ICommandStatusControl& control) {
  control.OnWouldBlock();
  std::this_thread::sleep_for(kPauseBetweenPolls);
}

// Each of these two takes note of what one call moved, and tells whether the buffer is done.
bool CountSent(CWSABUFWrapper& buffer, std::optional<std::size_t> sent) {
  if (!sent) ThrowTransferFailure<CSendException>();
  if (sent == 0) {
    throw CNetworkException("DoBlockingSend() : send() succeeded but transferred 0 bytes.");
  }
  return buffer.OnBytesSent(*sent);
}

bool CountReceived(CWSABUFWrapper& buffer, std::optional<std::size_t> received) {
  if (!received) ThrowTransferFailure<CRecvException>();
  if (received == 0) throw CPeerGracefullyClosedConnectionCommException();
  return buffer.OnBytesReceived(*received);
}

// Repeats `transfer` until `count` says that the buffer is done; false when aborted.
template <typename Transfer, typename Count>
bool PollTransfer(ICommandStatusControl& control, CWSABUFWrapper& buffer, Transfer transfer,
                  Count count) {
  while (!control.IsAbortRequested()) {
    const std::optional<std::size_t> moved = transfer();
    if (!moved && WouldBlock()) {
      Pause(control);
      continue;
    }
    if (moved) control.OnProgress();
    if (count(buffer, moved)) return true;
  }
  return false;
}

template <typename IsFinished>
void PollUntil(ICommandStatusControl& control, const char* abortText, IsFinished isFinished) {
  while (!isFinished()) {
    if (control.IsAbortRequested()) ThrowAborted(abortText);
    Pause(control);
  }
  control.OnProgress();
}

std::optional<std::size_t> ReceiveAndDiscard(os::Socket& socket, CWSABUFWrapper& buffer) {
  buffer.Reset();
  buffer.PrepareToReceive(buffer.GetBlockSize());
  const auto received = socket.Receive(buffer.GetReceiveSegment());
  buffer.Reset();
  return received;
}

}  // namespace

bool WouldBlock() {
  return os::LastSocketError() == os::kSocketWouldBlock;
}

os::Socket ConnectToIPAddrPort(const IPAddrPort& peer, TimeLimit limit) {
  os::Socket socket = OpenStream("socket() failed to create session socket", limit);
  if (!socket.Connect(peer)) ThrowConnectFailure(peer);
  return socket;
}

os::Socket ConnectToIPAddrPortText(const std::string& peer, std::uint16_t defaultPort) {
  return ConnectToIPAddrPort(IPAddrPort(peer, os::kAnyAddress, defaultPort));
}

void DoBlockingSend(os::Socket& socket, CWSABUFWrapper& buffer) {
  while (!CountSent(buffer, socket.Send(buffer.GetSendSegment())))
    continue;
}

void DoBlockingReceive(os::Socket& socket, CWSABUFWrapper& buffer) {
  while (!buffer.IsReceiveComplete()) {
    CountReceived(buffer, socket.Receive(buffer.GetReceiveSegment()));
  }
}

void DoBlockingConnectionShutdown(os::Socket& socket, CWSABUFWrapper& buffer) {
  StartConnectionShutdown(socket);
  while (const auto received = ReceiveAndDiscard(socket, buffer)) {
    if (received == 0) return;
  }
  throw CNetworkException("DoBlockingConnectionShutdown() : recv() failed");
}

os::Socket StartNonBlockingConnect(const IPAddrPort& peer, TimeLimit limit) {
  os::Socket socket = OpenStream("WSASocket() failed to create session socket", limit);
  socket.SetNonBlocking();
  if (!socket.Connect(peer) && !WouldBlock()) ThrowConnectFailure(peer);
  return socket;
}

os::Socket StartNonBlockingConnectText(const std::string& peer, std::uint16_t defaultPort) {
  return StartNonBlockingConnect(IPAddrPort(peer, os::kAnyAddress, defaultPort));
}

bool PollNonBlockingConnect(os::Socket& socket) {
  using State = os::Socket::ConnectState;
  const State state = socket.PollConnect();
  if (state == State::kUnknown) {
    throw CErrorCodeException("select failed:", ErrorCodeKind::kWin32, os::LastSocketError());
  }
  if (state == State::kFailed) throw CConnectException("Failed to connect");
  return state == State::kConnected;
}

bool DoNonBlockingSend(os::Socket& socket, CWSABUFWrapper& buffer, ICommandStatusControl& control) {
  return PollTransfer(
      control, buffer, [&] { return socket.Send(buffer.GetSendSegment()); }, CountSent);
}

bool DoNonBlockingReceive(os::Socket& socket, CWSABUFWrapper& buffer,
                          ICommandStatusControl& control) {
  return buffer.IsReceiveComplete() ||
         PollTransfer(
             control, buffer, [&] { return socket.Receive(buffer.GetReceiveSegment()); },
             CountReceived);
}

void StartConnectionShutdown(os::Socket& socket) {
  if (!socket.ShutDownSending()) {
    throw CNetworkException("DoBlockingConnectionShutdown() : shutdown() failed");
  }
}

bool DrainAfterShutdown(os::Socket& socket, CWSABUFWrapper& buffer) {
  const auto received = ReceiveAndDiscard(socket, buffer);
  return received ? received == 0 : !WouldBlock();
}

os::Socket DoCallerAbortableConnect(const IPAddrPort& peer, ICommandStatusControl* control,
                                    TimeLimit limit) {
  if (!control) return ConnectToIPAddrPort(peer, limit);
  os::Socket socket = StartNonBlockingConnect(peer, limit);
  PollUntil(*control, "connect aborted", [&] { return PollNonBlockingConnect(socket); });
  return socket;
}

void DoCallerAbortableSend(os::Socket& socket, CWSABUFWrapper& buffer,
                           ICommandStatusControl* control) {
  if (!control) return DoBlockingSend(socket, buffer);
  if (!DoNonBlockingSend(socket, buffer, *control)) ThrowAborted("network send aborted by caller");
}

void DoCallerAbortableReceive(os::Socket& socket, CWSABUFWrapper& buffer,
                              ICommandStatusControl* control) {
  if (!control) return DoBlockingReceive(socket, buffer);
  if (!DoNonBlockingReceive(socket, buffer, *control)) {
    ThrowAborted("network receive aborted by caller");
  }
}

void DoCallerAbortableConnectionShutdown(os::Socket& socket, CWSABUFWrapper& buffer,
                                         ICommandStatusControl* control) {
  if (!control) return DoBlockingConnectionShutdown(socket, buffer);
  StartConnectionShutdown(socket);
  PollUntil(*control, "network connection shutdown aborted by caller",
            [&] { return DrainAfterShutdown(socket, buffer); });
}

bool SendAcceptByte(os::Socket& socket, CWSABUFWrapper& buffer, ICommandStatusControl* control) {
  buffer.Reset();
  buffer.AppendByte(kAcceptByte);
  if (control) return DoNonBlockingSend(socket, buffer, *control);
  DoBlockingSend(socket, buffer);
  return true;
}

}  // namespace common
