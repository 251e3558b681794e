#pragma once

#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>

#include "host/os/network/SocketWaiter.h"
#include "tests/support/network/Loopback.h"

namespace test {

// A directory server on a thread of its own. It gives every client the same answers, byte by byte.
class DirectoryServer {
 public:
  // An answer that is not given leaves the client waiting.
  struct Answers {
    std::optional<std::uint8_t> status = 1;
    std::optional<Bytes> reply;  // With its length. The connection is closed after it.
  };

  // Answers that list these servers.
  static Answers Listing(const common::IPAddrPorts& servers);

  explicit DirectoryServer(Answers answers);

  const common::IPAddrPort& Address() const { return address_; }

  // All that clients have sent so far.
  Bytes Received();

 private:
  void Run(std::stop_token stop);
  void Serve(os::Socket& client);
  bool WaitFor(const os::Socket& socket);
  std::optional<Bytes> Read(os::Socket& client, std::size_t count);

  const Answers answers_;
  os::Socket listener_{os::Socket::Type::kStream};
  const common::IPAddrPort address_ = BindToLoopback(listener_);
  os::SocketWaiter waiter_;
  std::mutex lock_;
  Bytes received_;
  std::stop_token stop_;
  std::jthread thread_;
};

}  // namespace test
