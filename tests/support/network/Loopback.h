#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "Common/Network/IPAddrPort.h"
#include "host/os/network/Socket.h"

namespace test {

using Bytes = std::vector<std::uint8_t>;

// How long a test waits for something that is bound to happen.
inline constexpr std::chrono::seconds kPatience{30};

// From pairs of hexadecimal digits and blanks: "00 0a ff".
Bytes Hex(std::string_view digits);

// Binds to 127.0.0.1 and a free port that is low enough to be written in a setting.
common::IPAddrPort BindToLoopback(os::Socket& socket);

// False when patience ran out first.
bool PollUntil(const std::function<bool()>& condition);

}  // namespace test
