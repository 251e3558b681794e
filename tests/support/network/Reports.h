#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Common/Misc/Bytes.h"
#include "Common/Misc/IceCipherKey.h"
#include "tests/support/network/Loopback.h"

namespace test {

// The body of an enciphered report with its padding; empty when the header is not as it should be.
inline std::string DecipherReport(const Bytes& datagram, char type, std::string_view key) {
  constexpr std::size_t kHeaderSize = 5;
  if (datagram.size() < kHeaderSize) return {};
  const auto body = std::span(datagram).subspan(kHeaderSize);
  Bytes header = {static_cast<std::uint8_t>(type), 10, 1, 0, 0};
  common::StoreLittleEndian(static_cast<std::uint16_t>(body.size()), std::span(header).last(2));
  if (!std::equal(header.begin(), header.end(), datagram.begin())) return {};
  common::IceCipherKey cipher(1);
  cipher.SetKey(common::AsBytes(key));
  return std::string(common::AsText(cipher.Decrypt(body)));
}

inline std::string PadToBlocks(std::string body) {
  constexpr std::size_t kBlock = common::IceCipherKey::kBlockSize;
  body.resize((body.size() + kBlock - 1) / kBlock * kBlock);
  return body;
}

}  // namespace test
