/*
 * Reinterprets text as bytes and back without copying, and turns integers into bytes by shifting.
 * A view shares the storage it was made from and must not outlive it. Because the conversions
 * shift values and never copy memory, the layout does not depend on the host's byte order.
 */
#pragma once

#include <climits>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// Raw bytes, and integers laid out in them in a fixed order.
namespace common {

inline std::span<const std::uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

inline std::string_view AsText(std::span<const std::uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Each of these uses the first sizeof(T) bytes of its span.
template <std::unsigned_integral T>
constexpr T LoadLittleEndian(std::span<const std::uint8_t> bytes) {
  T value = 0;
  // Starts at the last byte, which is the highest: 34 12 gives 0x12, then 0x1234. The test
  // precedes the decrement, so the unsigned index ends after 0.
  for (std::size_t i = sizeof(T); i-- > 0;) {
    value = static_cast<T>(value << CHAR_BIT | bytes[i]);
  }
  return value;
}

template <std::unsigned_integral T>
constexpr T LoadBigEndian(std::span<const std::uint8_t> bytes) {
  T value = 0;
  for (std::size_t i = 0; i < sizeof(T); ++i) {
    value = static_cast<T>(value << CHAR_BIT | bytes[i]);
  }
  return value;
}

template <std::unsigned_integral T>
constexpr void StoreLittleEndian(T value, std::span<std::uint8_t> bytes) {
  for (std::size_t i = 0; i < sizeof(T); ++i) {
    bytes[i] = static_cast<std::uint8_t>(value >> (i * CHAR_BIT));
  }
}

template <std::unsigned_integral T>
constexpr void StoreBigEndian(T value, std::span<std::uint8_t> bytes) {
  for (std::size_t i = 0; i < sizeof(T); ++i) {
    // The lowest byte goes last, so 0x1234 is stored as 12 34.
    bytes[sizeof(T) - 1 - i] = static_cast<std::uint8_t>(value >> (i * CHAR_BIT));
  }
}

}  // namespace common
