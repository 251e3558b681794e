#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>

#include "host/os/files/FileDescriptor.h"
#include "host/os/network/IPAddress.h"

namespace os {

// An IPv4 socket, closed with this object. A call that fails answers false or nothing and sets the
// thread's last socket error; none raises a signal or is cut short by one.
class Socket {
 public:
  enum class Type { kStream, kDatagram };
  enum class ConnectState { kPending, kConnected, kFailed, kUnknown };

  struct Datagram {
    std::size_t size = 0;
    Endpoint sender;
  };

  Socket() = default;
  explicit Socket(Type type);

  bool IsOpen() const { return static_cast<bool>(descriptor_); }
  int Handle() const { return descriptor_.Get(); }

  // Calls that would have to wait fail with kSocketWouldBlock from now on.
  void SetNonBlocking() { blocking_ = false; }

  // Calls fail with kSocketTimedOut once this much time has passed, however busy the peer is.
  void ExpireAfter(std::chrono::milliseconds time) { deadline_ = Clock::now() + time; }

  bool AllowBroadcast();
  bool Bind(const Endpoint& local);
  std::optional<Endpoint> LocalEndpoint() const;

  // Streams. Receive gives 0 bytes when the peer has closed its side.
  bool Connect(const Endpoint& peer);
  ConnectState PollConnect();
  bool Listen();
  Socket Accept();
  std::optional<std::size_t> Send(std::span<const std::uint8_t> bytes);
  std::optional<std::size_t> Receive(std::span<std::uint8_t> room);
  bool ShutDownSending();

  // Datagrams. One that is larger than `room` is cut.
  std::optional<std::size_t> SendTo(const Endpoint& peer, std::span<const std::uint8_t> bytes);
  std::optional<Datagram> ReceiveFrom(std::span<std::uint8_t> room);

 private:
  using Clock = std::chrono::steady_clock;

  // Repeats a system call until it has an outcome, waiting for the poll events in between.
  template <typename Call>
  std::optional<std::size_t> Perform(short events, Call call);
  void WaitFor(short events) const;
  bool HasExpired() const;

  FileDescriptor descriptor_;  // Never blocks; the waiting is done here.
  bool blocking_ = true;
  std::optional<Clock::time_point> deadline_;
};

}  // namespace os
