#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Common/Network/datagram/NetAddress.h"
#include "host/os/network/Socket.h"

namespace common {

// Converts network addresses to and from text and the form that sockets take.
class INetAPI {
 public:
  // Nothing for the kinds that cannot be sent to, of which loopback is one.
  virtual std::optional<os::Endpoint> ToSockAddr(const NetAddress& address) const = 0;
  virtual NetAddress FromSockAddr(const os::Endpoint& endpoint) const = 0;

  // Empty for a broadcast address and for none.
  virtual std::string FormatAddress(const NetAddress& address) const = 0;

  // Takes "localhost" or host[:port]. A host name may have to wait for a name server.
  virtual std::optional<NetAddress> ParseAddress(std::string_view text) const = 0;

  // This host's address with the socket's port.
  virtual NetAddress GetSocketLocalAddress(const os::Socket& socket) const = 0;

  // Only loopback and IP addresses are ever equal.
  virtual bool AddressesEqual(const NetAddress& a, const NetAddress& b) const = 0;

  virtual std::optional<NetAddress> GetLocalHostAddress() const = 0;

 protected:
  ~INetAPI() = default;
};

const INetAPI& GetNetAPI();

}  // namespace common
