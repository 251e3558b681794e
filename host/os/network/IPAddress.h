#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// IPv4 addresses and the system's resolver. A failure sets the thread's last socket error.
namespace os {

// The four numbers in the order in which they are written and sent.
using IPAddress = std::array<std::uint8_t, 4>;

inline constexpr IPAddress kAnyAddress = {0, 0, 0, 0};
inline constexpr IPAddress kLoopbackAddress = {127, 0, 0, 1};
inline constexpr IPAddress kBroadcastAddress = {255, 255, 255, 255};

struct Endpoint {
  IPAddress address = kAnyAddress;
  std::uint16_t port = 0;

  bool operator==(const Endpoint&) const = default;
};

std::optional<IPAddress> ParseDottedAddress(const std::string& text);
std::string FormatDottedAddress(const IPAddress& address);

std::optional<std::string> LocalHostName();

// Empty when the name is not known. May wait for a name server.
std::vector<IPAddress> ResolveHostName(const std::string& name);

}  // namespace os
