#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

// The MD5 digest of RFC 1321. It makes fingerprints; it protects no secret.
namespace common {

inline constexpr std::size_t kMD5BlockSize = 64;
using MD5Digest = std::array<std::uint8_t, 16>;

struct MD5Context {
  std::array<std::uint32_t, 4> chain{};
  std::uint64_t bitCount = 0;
  std::array<std::uint8_t, kMD5BlockSize> block{};
};

void MD5Init(MD5Context& context);
void MD5Update(MD5Context& context, std::span<const std::uint8_t> bytes);

// Wipes the context, which needs MD5Init before it is used again.
MD5Digest MD5Final(MD5Context& context);

// Folds one block into the chaining values.
void MD5Transform(MD5Context& context, std::span<const std::uint8_t, kMD5BlockSize> block);

// 32 lower-case hexadecimal digits.
std::string MD5ToHexString(const MD5Digest& digest);

// The digest of one piece of data.
MD5Digest MD5Of(std::span<const std::uint8_t> bytes);

}  // namespace common
