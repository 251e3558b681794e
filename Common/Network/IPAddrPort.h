#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/os/network/IPAddress.h"

// IPv4 endpoints in text and on the wire. Reading a text may have to wait for a name server.
namespace common {

// As defaults, these make that half of an endpoint's text mandatory.
inline constexpr os::IPAddress kAddressRequired = os::kBroadcastAddress;
inline constexpr std::uint16_t kPortRequired = 0;

struct IPAddrPort : os::Endpoint {
  IPAddrPort() = default;
  IPAddrPort(const os::IPAddress& address, std::uint16_t port) : Endpoint{address, port} {}

  // From [address][:port]. Unless an address is required, none means this host.
  IPAddrPort(const std::string& text, const os::IPAddress& defaultAddress,
             std::uint16_t defaultPort);

  std::string ToString(char separator = ':') const;
};

using IPAddrPorts = std::vector<IPAddrPort>;

// Takes a dotted address, a host name, "INADDR_ANY", or no text for this host.
os::IPAddress GetIPAddrFromString(const std::string& text);

struct AddressAndPort {
  std::string address;
  std::optional<std::uint16_t> port;
};

// Ports above 32767 are refused. Validation also refuses port 0 and an address that is not known.
AddressAndPort SplitIPAddrPort(const std::string& text, bool validate);

// Entries are separated by commas, blanks or tabs, and may be quoted.
IPAddrPorts ParseIPAddrPortList(std::string_view text, const os::IPAddress& defaultAddress,
                                std::uint16_t defaultPort);

bool IsIPAddrOnThisHost(const os::IPAddress& address);

// Whether something that listens at one of `local` is reached at the endpoint.
bool FindLocalIPAddrPort(const IPAddrPort& endpoint, std::span<const IPAddrPort> local);

// Takes those that FindLocalIPAddrPort finds out of `endpoints`.
IPAddrPorts ExtractLocalIPAddrPorts(IPAddrPorts& endpoints, std::span<const IPAddrPort> local);

// Each endpoint is its address and then its port, least significant byte first.
inline constexpr std::size_t kSerializedIPAddrPortSize = 6;
std::vector<std::uint8_t> SerializeIPAddrPorts(std::span<const IPAddrPort> endpoints);
IPAddrPorts DeserializeIPAddrPorts(std::span<const std::uint8_t> bytes);

// Uses a generator of the calling thread's own, seeded with the time.
void ShuffleIPAddrPorts(std::span<IPAddrPort> endpoints);

}  // namespace common
