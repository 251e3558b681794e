/*
 * Gives network tests bytes from hexadecimal text, a socket on a loopback port, and a wait with a
 * time limit.
 */
#include "tests/support/network/Loopback.h"

#include <random>
#include <stdexcept>
#include <thread>

#include "Interfaces/HexText.h"

namespace test {

Bytes Hex(std::string_view digits) {
  const std::string pairs = text::ReplaceAll(digits, " ", "");
  Bytes bytes;
  for (std::size_t i = 0; i < pairs.size(); i += 2)
    bytes.push_back(static_cast<std::uint8_t>(text::ParseHex(pairs.substr(i, 2)).value()));
  return bytes;
}

common::IPAddrPort BindToLoopback(os::Socket& socket) {
  constexpr int kAttempts = 1000;
  std::random_device random;
  // Random ports make it unlikely that test programs running side by side try the same one; a
  // failed bind just draws again.
  std::uniform_int_distribution<std::uint16_t> ports(10000, 26999);
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const common::IPAddrPort address(os::kLoopbackAddress, ports(random));
    if (socket.Bind(address)) return address;
  }
  throw std::runtime_error("No free port on 127.0.0.1");
}

bool PollUntil(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (!condition()) {
    // Looked at only after the condition has failed, so the condition runs at least once and a
    // late success still counts.
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace test
