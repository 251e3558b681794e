/*
 * Translates between NetAddress, socket endpoints and text through one stateless object. Parsing
 * cuts the text into host and port, then reads the host as a dotted address or looks it up by
 * name. The local address queries start from this host's own name and end in the same lookup, so
 * they may wait as well.
 */
#include "Common/Network/datagram/NetAPI.h"

#include <utility>

#include "Interfaces/Text.h"

namespace common {
namespace {

using Kind = NetAddress::Kind;

std::optional<os::IPAddress> FirstAddressOf(const std::string& hostName) {
  const auto addresses = os::ResolveHostName(hostName);
  return addresses.empty() ? std::nullopt : std::optional(addresses.front());
}

std::optional<os::IPAddress> ParseHost(const std::string& host) {
  const bool isDotted = host.find_first_of("0123456789") == 0 && host.find('.') != host.npos;
  return isDotted ? os::ParseDottedAddress(host) : FirstAddressOf(host);
}

class CNetAPI final : public INetAPI {
 public:
  std::optional<os::Endpoint> ToSockAddr(const NetAddress& address) const override {
    if (address.kind == Kind::kIP) return address.endpoint;
    if (address.kind != Kind::kBroadcast) return std::nullopt;
    return os::Endpoint{os::kBroadcastAddress, address.endpoint.port};
  }

  NetAddress FromSockAddr(const os::Endpoint& endpoint) const override {
    return {Kind::kIP, endpoint};
  }

  std::string FormatAddress(const NetAddress& address) const override {
    if (address.kind != Kind::kIP) return address.kind == Kind::kLoopback ? "loopback" : "";
    return os::FormatDottedAddress(address.endpoint.address) + ':' +
           std::to_string(address.endpoint.port);
  }

  std::optional<NetAddress> ParseAddress(std::string_view text) const override {
    if (text == "localhost") return NetAddress{Kind::kLoopback};

    const std::size_t lastColon = text.rfind(':');
    const int port = lastColon == text.npos ? 0 : text::ParseInt(text.substr(lastColon + 1));
    // Checked before the host, so that a port such as 70000 fails without waiting for a name
    // lookup. Text without a colon has port 0.
    if (!std::in_range<std::uint16_t>(port)) return std::nullopt;

    const auto address = ParseHost(std::string(text.substr(0, text.find(':'))));
    if (!address) return std::nullopt;
    return FromSockAddr({*address, static_cast<std::uint16_t>(port)});
  }

  NetAddress GetSocketLocalAddress(const os::Socket& socket) const override {
    // When the name cannot be resolved the kind stays kNone, though the port may still be filled
    // in below.
    NetAddress local = ParseAddress(os::LocalHostName().value_or("")).value_or(NetAddress{});
    if (const auto bound = socket.LocalEndpoint()) local.endpoint.port = bound->port;
    return local;
  }

  bool AddressesEqual(const NetAddress& a, const NetAddress& b) const override {
    // Loopback addresses are equal whatever their endpoints hold, whereas IP addresses need equal
    // endpoints. A broadcast address does not even equal itself.
    return a.kind == b.kind &&
           (a.kind == Kind::kLoopback || (a.kind == Kind::kIP && a.endpoint == b.endpoint));
  }

  std::optional<NetAddress> GetLocalHostAddress() const override {
    const auto address = FirstAddressOf(os::LocalHostName().value_or(""));
    return address ? std::optional(FromSockAddr({*address})) : std::nullopt;
  }
};

}  // namespace

const INetAPI& GetNetAPI() {
  // A compile-time constant, so static objects elsewhere may use it while they are being made or
  // destroyed.
  static constexpr CNetAPI kNetAPI;
  return kNetAPI;
}

}  // namespace common
