#pragma once

#include <climits>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

// Integers as a backup stores them.

template <std::integral Integer>
std::string ToLittleEndian(Integer value) {
  std::string bytes(sizeof value, '\0');
  for (char& byte : bytes) {
    byte = static_cast<char>(value);
    value >>= CHAR_BIT;
  }
  return bytes;
}

// Takes an integer off the front of the bytes, which must hold one.
inline std::int64_t TakeInt64(std::string_view& bytes) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < sizeof value; ++i)
    value |= std::uint64_t{static_cast<unsigned char>(bytes[i])} << (i * CHAR_BIT);
  bytes.remove_prefix(sizeof value);
  return static_cast<std::int64_t>(value);
}
