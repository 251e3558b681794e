/*
 * Packs numbers, text and raw bytes into a fixed array and reads them back from a separate
 * position. Writers go through Reserve, which alone checks for room and moves the size on; readers
 * go through ReadBytes, which checks against the written size. The read error stays set until
 * ResetRead or Clear, so a caller can read several values and ask HasReadError once.
 */
#include "Common/Network/datagram/MsgBuffer.h"

#include <algorithm>
#include <bit>

#include "Common/Misc/Bytes.h"

namespace common {
namespace {

constexpr int kOtherStringEnd = 255;

}  // namespace

void CMsgBuffer::Clear() {
  data_.fill(0);
  size_ = 0;
  overflowed_ = false;
  ResetRead();
}

std::optional<std::span<std::uint8_t>> CMsgBuffer::Reserve(std::size_t count) {
  // Compared this way round because size_ never exceeds kCapacity, so the subtraction cannot wrap,
  // while size_ + count could.
  if (count > kCapacity - size_) {
    if (!allowOverflow_) {
      if (onError_) {
        onError_("CMsgBuffer(%s), no room for %i bytes, %i / %i already in use\n", name_,
                 static_cast<int>(count), static_cast<int>(size_), int{kCapacity});
      }
      return std::nullopt;
    }
    if (count > kCapacity) {
      if (onError_) {
        onError_("CMsgBuffer(%s), no room for %i bytes, %i is max\n", name_,
                 static_cast<int>(count), int{kCapacity});
      }
      return std::nullopt;
    }
    // With 8190 bytes in use, 4 more do not fit in the 2 left: the old content goes and the 4 land
    // at offset 0. Clear also resets the overflow flag, so it has to come before the flag is set.
    Clear();
    overflowed_ = true;
  }
  size_ += count;
  return std::span(data_).subspan(size_ - count, count);
}

template <std::unsigned_integral T>
void CMsgBuffer::WriteNumber(T value) {
  if (const auto room = Reserve(sizeof value)) StoreLittleEndian(value, *room);
}

bool CMsgBuffer::Write(std::span<const std::uint8_t> bytes) {
  const auto room = Reserve(bytes.size());
  if (room) std::ranges::copy(bytes, room->begin());
  return room.has_value();
}

void CMsgBuffer::WriteByte(std::int32_t value) {
  WriteNumber(static_cast<std::uint8_t>(value));
}

void CMsgBuffer::WriteInt16(std::int32_t value) {
  WriteNumber(static_cast<std::uint16_t>(value));
}

void CMsgBuffer::WriteInt32(std::int32_t value) {
  WriteNumber(static_cast<std::uint32_t>(value));
}

void CMsgBuffer::WriteFloat(float value) {
  WriteNumber(std::bit_cast<std::uint32_t>(value));
}

void CMsgBuffer::WriteString(std::string_view text) {
  // One write for text and terminator, so that neither is stored without the other.
  WriteBytes(AsBytes(std::string(text) + '\0'));
}

void CMsgBuffer::ResetRead() {
  readPosition_ = 0;
  readError_ = false;
}

bool CMsgBuffer::ReadBytes(std::span<std::uint8_t> destination) {
  if (readPosition_ + destination.size() > size_) {
    readError_ = true;
    return false;
  }
  std::ranges::copy(GetData().subspan(readPosition_, destination.size()), destination.begin());
  readPosition_ += destination.size();
  return true;
}

template <std::unsigned_integral T>
std::optional<T> CMsgBuffer::ReadNumber() {
  std::array<std::uint8_t, sizeof(T)> bytes{};
  return ReadBytes(bytes) ? std::optional(LoadLittleEndian<T>(bytes)) : std::nullopt;
}

std::int32_t CMsgBuffer::ReadByte() {
  const auto value = ReadNumber<std::uint8_t>();
  return value ? *value : kReadFailed;
}

std::int32_t CMsgBuffer::ReadInt16() {
  const auto value = ReadNumber<std::uint16_t>();
  // FE FF becomes -2 through the signed cast. FF FF becomes -1, the same as kReadFailed, so only
  // HasReadError tells the two apart.
  return value ? static_cast<std::int16_t>(*value) : kReadFailed;
}

std::int32_t CMsgBuffer::ReadInt32() {
  const auto value = ReadNumber<std::uint32_t>();
  return value ? static_cast<std::int32_t>(*value) : kReadFailed;
}

float CMsgBuffer::ReadFloat() {
  const auto value = ReadNumber<std::uint32_t>();
  return value ? std::bit_cast<float>(*value) : kReadFailed;
}

std::string CMsgBuffer::ReadString() {
  std::string text;
  while (text.size() < kCapacity - 1) {
    const int byte = ReadByte();
    // The ending byte is consumed but not stored. Running out of data ends the text too, with the
    // read error set.
    if (byte == 0 || byte == kOtherStringEnd || byte == kReadFailed) break;
    text += static_cast<char>(byte);
  }
  return text;
}

}  // namespace common
