#include "Common/Network/IPAddrPort.h"

#include <algorithm>
#include <ctime>
#include <random>

#include "Common/Misc/Bytes.h"
#include "Common/Misc/config/ConfigSyntax.h"
#include "Common/Misc/config/GetTokens.h"
#include "Common/Network/NetworkException.h"
#include "Interfaces/Text.h"
#include "host/os/network/SocketError.h"

namespace common {
namespace {

constexpr char kAnyAddressText[] = "INADDR_ANY";
constexpr int kHighestPortInText = 32767;

os::IPAddress FirstAddressOfThisHost() {
  const auto name = os::LocalHostName();
  if (!name) throw CNetworkException("GetIPAddrFromString(): gethostname() failed");
  const auto addresses = os::ResolveHostName(*name);
  if (addresses.empty()) {
    throw CNetworkException("GetIPAddrFromString(): No addresses returned by gethostname()");
  }
  return addresses.front();
}

[[noreturn]] void ThrowResolverError(const std::string& message) {
  throw CErrorCodeException(message, ErrorCodeKind::kWinSock, os::LastSocketError());
}

}  // namespace

IPAddrPort::IPAddrPort(const std::string& text, const os::IPAddress& defaultAddress,
                       std::uint16_t defaultPort) {
  const AddressAndPort given = SplitIPAddrPort(text, false);
  if (given.address.empty() && defaultAddress == kAddressRequired) {
    throw CRuntimeError::Format("IP:port doesn't specify an IP addr: %s", text.c_str());
  }
  address = GetIPAddrFromString(given.address);
  if (!given.port && defaultPort == kPortRequired) {
    throw CRuntimeError::Format("IP:port doesn't specify a port: %s", text.c_str());
  }
  port = given.port.value_or(defaultPort);
}

std::string IPAddrPort::ToString(char separator) const {
  return (address == os::kAnyAddress ? kAnyAddressText : os::FormatDottedAddress(address)) +
         separator + std::to_string(port);
}

os::IPAddress GetIPAddrFromString(const std::string& text) {
  if (text.empty()) return FirstAddressOfThisHost();
  if (text == kAnyAddressText) return os::kAnyAddress;
  if (const auto dotted = os::ParseDottedAddress(text)) return *dotted;

  const auto addresses = os::ResolveHostName(text);
  if (addresses.empty()) throw CNetworkException("Bad sIPAddr: " + text);
  return addresses.front();
}

AddressAndPort SplitIPAddrPort(const std::string& text, bool validate) {
  const std::size_t colon = text.find(':');
  AddressAndPort parts{text.substr(0, colon)};
  if (const std::string portText = colon == text.npos ? "" : text.substr(colon + 1);
      !portText.empty()) {
    const int port = text::ParseInt(portText);
    if (port < 0 || port > kHighestPortInText || (validate && port == 0)) {
      throw CNetworkException("Invalid port: " + portText);
    }
    parts.port = static_cast<std::uint16_t>(port);
  }
  if (validate) GetIPAddrFromString(parts.address);
  return parts;
}

IPAddrPorts ParseIPAddrPortList(std::string_view text, const os::IPAddress& defaultAddress,
                                std::uint16_t defaultPort) {
  IPAddrPorts endpoints;
  for (const std::string& entry : GetTokens(text, ", \t", kQuotes)) {
    endpoints.emplace_back(entry, defaultAddress, defaultPort);
  }
  return endpoints;
}

bool IsIPAddrOnThisHost(const os::IPAddress& address) {
  const auto name = os::LocalHostName();
  if (!name) ThrowResolverError("gethostname() failed with error");
  const auto addresses = os::ResolveHostName(*name);
  if (addresses.empty()) ThrowResolverError("gethostbyname() failed with error");
  return std::ranges::count(addresses, address) > 0;
}

bool FindLocalIPAddrPort(const IPAddrPort& endpoint, std::span<const IPAddrPort> local) {
  if (endpoint.address == os::kAnyAddress) {
    throw CRuntimeError::Format("IP:port %s is not on this host", endpoint.ToString().c_str());
  }
  return std::ranges::any_of(local, [&](const IPAddrPort& listener) {
    return listener.port == endpoint.port &&
           (listener.address == endpoint.address ||
            (listener.address == os::kAnyAddress && IsIPAddrOnThisHost(endpoint.address)));
  });
}

IPAddrPorts ExtractLocalIPAddrPorts(IPAddrPorts& endpoints, std::span<const IPAddrPort> local) {
  IPAddrPorts extracted;
  IPAddrPorts others;
  for (const IPAddrPort& endpoint : endpoints) {
    (FindLocalIPAddrPort(endpoint, local) ? extracted : others).push_back(endpoint);
  }
  endpoints = std::move(others);
  return extracted;
}

std::vector<std::uint8_t> SerializeIPAddrPorts(std::span<const IPAddrPort> endpoints) {
  std::vector<std::uint8_t> bytes(endpoints.size() * kSerializedIPAddrPortSize);
  std::span<std::uint8_t> rest = bytes;
  for (const IPAddrPort& endpoint : endpoints) {
    std::ranges::copy(endpoint.address, rest.begin());
    StoreLittleEndian(endpoint.port, rest.subspan(endpoint.address.size()));
    rest = rest.subspan(kSerializedIPAddrPortSize);
  }
  return bytes;
}

IPAddrPorts DeserializeIPAddrPorts(std::span<const std::uint8_t> bytes) {
  if (bytes.size() % kSerializedIPAddrPortSize != 0) {
    throw CRuntimeError("Invalid uSizeOfSerializedIPAddrPorts");
  }
  IPAddrPorts endpoints(bytes.size() / kSerializedIPAddrPortSize);
  for (IPAddrPort& endpoint : endpoints) {
    std::ranges::copy(bytes.first(endpoint.address.size()), endpoint.address.begin());
    endpoint.port = LoadLittleEndian<std::uint16_t>(bytes.subspan(endpoint.address.size()));
    bytes = bytes.subspan(kSerializedIPAddrPortSize);
  }
  return endpoints;
}

void ShuffleIPAddrPorts(std::span<IPAddrPort> endpoints) {
  thread_local std::minstd_rand generator(static_cast<std::uint32_t>(std::time(nullptr)));
  for (std::size_t i = 1; i < endpoints.size(); ++i) {
    std::swap(endpoints[i], endpoints[generator() % (i + 1)]);
  }
}

}  // namespace common
