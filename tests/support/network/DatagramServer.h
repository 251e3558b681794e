#pragma once

#include <optional>

#include "tests/support/network/Loopback.h"

namespace test {

// A UDP peer that the test itself drives.
class DatagramServer {
 public:
  DatagramServer() { socket_.SetNonBlocking(); }

  const common::IPAddrPort& Address() const { return address_; }
  // The sender of the latest datagram.
  const os::Endpoint& Client() const { return client_; }

  // The next datagram. The first waits for it; the second takes only one that is there.
  std::optional<Bytes> Receive();
  std::optional<Bytes> TryReceive();

  // To the sender of the latest datagram: as it is, or behind the mark of a whole message.
  void ReplyRaw(const Bytes& datagram);
  void Reply(Bytes message);

 private:
  os::Socket socket_{os::Socket::Type::kDatagram};
  const common::IPAddrPort address_ = BindToLoopback(socket_);
  os::Endpoint client_{os::kLoopbackAddress};
};

}  // namespace test
