/*
 * Computes the checksum a byte at a time from a table built at compile time. An accumulator must
 * be initialised first and finished last; in between, data may arrive in pieces of any size with
 * the same result.
 */
#include "Common/Misc/Crc32.h"

#include <array>
#include <climits>

namespace common {
namespace {

constexpr std::uint32_t kReflectedPolynomial = 0xEDB88320;
constexpr std::uint32_t kAllBits = 0xFFFFFFFF;

constexpr auto kTable = [] {
  std::array<std::uint32_t, 1 << CHAR_BIT> table{};
  for (std::uint32_t byte = 0; byte < table.size(); ++byte) {
    std::uint32_t remainder = byte;
    for (int bit = 0; bit < CHAR_BIT; ++bit) {
      // For byte 0x80, seven shifts leave 1 and the eighth gives the polynomial itself.
      remainder = (remainder >> 1) ^ (remainder & 1 ? kReflectedPolynomial : 0);
    }
    table[byte] = remainder;
  }
  return table;
}();

}  // namespace

void CRC32_Init(std::uint32_t& crc) {
  // Starting from 0 would let leading 0 bytes go unnoticed.
  crc = kAllBits;
}

void CRC32_ProcessByte(std::uint32_t& crc, std::uint8_t byte) {
  crc = kTable[static_cast<std::uint8_t>(crc ^ byte)] ^ (crc >> CHAR_BIT);
}

void CRC32_ProcessBuffer(std::uint32_t& crc, std::span<const std::uint8_t> bytes) {
  for (const std::uint8_t byte : bytes)
    CRC32_ProcessByte(crc, byte);
}

void CRC32_Final(std::uint32_t& crc) {
  crc ^= kAllBits;
}

std::uint32_t CRC32_Of(std::span<const std::uint8_t> bytes) {
  std::uint32_t crc = 0;
  CRC32_Init(crc);
  CRC32_ProcessBuffer(crc, bytes);
  CRC32_Final(crc);
  return crc;
}

}  // namespace common
