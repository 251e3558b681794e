#pragma once

#include <cstdint>
#include <span>

// The reflected CRC-32 of zip and Ethernet, over an accumulator that the caller owns.
namespace common {

void CRC32_Init(std::uint32_t& crc);
void CRC32_ProcessByte(std::uint32_t& crc, std::uint8_t byte);
void CRC32_ProcessBuffer(std::uint32_t& crc, std::span<const std::uint8_t> bytes);

// Leaves the checksum in the accumulator.
void CRC32_Final(std::uint32_t& crc);

// The checksum of one piece of data.
std::uint32_t CRC32_Of(std::span<const std::uint8_t> bytes);

}  // namespace common
