#include "host/os/network/Socket.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <bit>
#include <cerrno>

#include "host/os/network/SocketError.h"

namespace os {
namespace {

constexpr int kFlags = SOCK_NONBLOCK | SOCK_CLOEXEC;
constexpr int kNoTimeout = -1;

sockaddr ToSystem(const Endpoint& endpoint) {
  return std::bit_cast<sockaddr>(sockaddr_in{.sin_family = AF_INET,
                                             .sin_port = htons(endpoint.port),
                                             .sin_addr = std::bit_cast<in_addr>(endpoint.address)});
}

Endpoint FromSystem(const sockaddr& address) {
  const auto internet = std::bit_cast<sockaddr_in>(address);
  return {std::bit_cast<IPAddress>(internet.sin_addr), ntohs(internet.sin_port)};
}

bool Succeeded(ssize_t result) {
  if (result < 0) SetLastSocketError(SocketErrorFromErrno(errno));
  return result >= 0;
}

}  // namespace

template <typename Call>
std::optional<std::size_t> Socket::Perform(short events, Call call) {
  while (!HasExpired()) {
    const ssize_t result = call();
    if (result < 0 && (errno == EINTR || (errno == EWOULDBLOCK && blocking_))) {
      if (blocking_) WaitFor(events);
      continue;
    }
    return Succeeded(result) ? std::optional<std::size_t>(result) : std::nullopt;
  }
  return std::nullopt;
}

void Socket::WaitFor(short events) const {
  int timeout = kNoTimeout;
  if (deadline_) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline_ - Clock::now());
    timeout = std::max(0, static_cast<int>(left.count()));
  }
  pollfd wanted{Handle(), events};
  poll(&wanted, 1, timeout);
}

bool Socket::HasExpired() const {
  const bool expired = deadline_ && Clock::now() >= *deadline_;
  if (expired) SetLastSocketError(kSocketTimedOut);
  return expired;
}

Socket::Socket(Type type)
    : descriptor_(socket(AF_INET, (type == Type::kStream ? SOCK_STREAM : SOCK_DGRAM) | kFlags, 0)) {
  Succeeded(Handle());
}

bool Socket::AllowBroadcast() {
  const int on = 1;
  return Succeeded(setsockopt(Handle(), SOL_SOCKET, SO_BROADCAST, &on, sizeof on));
}

bool Socket::Bind(const Endpoint& local) {
  const sockaddr address = ToSystem(local);
  return Succeeded(bind(Handle(), &address, sizeof address));
}

std::optional<Endpoint> Socket::LocalEndpoint() const {
  sockaddr address{};
  socklen_t size = sizeof address;
  if (!Succeeded(getsockname(Handle(), &address, &size))) return std::nullopt;
  return FromSystem(address);
}

bool Socket::Connect(const Endpoint& peer) {
  const sockaddr address = ToSystem(peer);
  if (Succeeded(connect(Handle(), &address, sizeof address))) return true;
  if (!blocking_ || LastSocketError() != kSocketWouldBlock) return false;

  ConnectState state = ConnectState::kPending;
  while (state == ConnectState::kPending) {
    WaitFor(POLLOUT);
    state = PollConnect();
  }
  return state == ConnectState::kConnected;
}

Socket::ConnectState Socket::PollConnect() {
  pollfd wanted{Handle(), POLLOUT};
  const int ready = poll(&wanted, 1, 0);
  if (ready == 0 || (ready < 0 && errno == EINTR)) {
    return HasExpired() ? ConnectState::kFailed : ConnectState::kPending;
  }
  int error = 0;
  socklen_t size = sizeof error;
  if (!Succeeded(ready) || !Succeeded(getsockopt(Handle(), SOL_SOCKET, SO_ERROR, &error, &size))) {
    return ConnectState::kUnknown;
  }
  SetLastSocketError(error == 0 ? 0 : SocketErrorFromErrno(error));
  return error == 0 ? ConnectState::kConnected : ConnectState::kFailed;
}

bool Socket::Listen() {
  return Succeeded(listen(Handle(), SOMAXCONN));
}

Socket Socket::Accept() {
  Socket connection;
  if (const auto handle =
          Perform(POLLIN, [&] { return accept4(Handle(), nullptr, nullptr, kFlags); })) {
    connection.descriptor_ = FileDescriptor(static_cast<int>(*handle));
  }
  return connection;
}

std::optional<std::size_t> Socket::Send(std::span<const std::uint8_t> bytes) {
  return Perform(POLLOUT, [&] { return send(Handle(), bytes.data(), bytes.size(), MSG_NOSIGNAL); });
}

std::optional<std::size_t> Socket::Receive(std::span<std::uint8_t> room) {
  return Perform(POLLIN, [&] { return recv(Handle(), room.data(), room.size(), 0); });
}

bool Socket::ShutDownSending() {
  return Succeeded(shutdown(Handle(), SHUT_WR));
}

std::optional<std::size_t> Socket::SendTo(const Endpoint& peer,
                                          std::span<const std::uint8_t> bytes) {
  const sockaddr address = ToSystem(peer);
  return Perform(POLLOUT, [&] {
    return sendto(Handle(), bytes.data(), bytes.size(), MSG_NOSIGNAL, &address, sizeof address);
  });
}

std::optional<Socket::Datagram> Socket::ReceiveFrom(std::span<std::uint8_t> room) {
  sockaddr address{};
  socklen_t addressSize = sizeof address;
  const auto size = Perform(POLLIN, [&] {
    return recvfrom(Handle(), room.data(), room.size(), 0, &address, &addressSize);
  });
  if (!size) return std::nullopt;
  return Datagram{*size, FromSystem(address)};
}

}  // namespace os
