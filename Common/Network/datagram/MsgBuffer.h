#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "Common/Network/datagram/NetAddress.h"

namespace common {

// Takes a printf-style format and its arguments.
using MsgBufferErrorFunc = void (*)(const char* format, ...);

// One datagram's worth of bytes, with little-endian writers and readers.
class CMsgBuffer {
 public:
  static constexpr std::size_t kCapacity = 8192;
  static constexpr int kReadFailed = -1;

  // The name appears in error texts only and must outlive the buffer.
  explicit CMsgBuffer(const char* name = "unnamed", MsgBufferErrorFunc onError = nullptr)
      : name_(name), onError_(onError) {}

  void Clear();
  std::span<const std::uint8_t> GetData() const { return std::span(data_).first(size_); }
  std::size_t GetSize() const { return size_; }
  std::size_t GetCapacity() const { return kCapacity; }

  // A write that does not fit stores nothing; with overflow allowed it empties the buffer instead.
  void SetAllowOverflow(bool allow) { allowOverflow_ = allow; }
  bool HasOverflowed() const { return overflowed_; }
  std::optional<std::span<std::uint8_t>> Reserve(std::size_t count);
  bool Write(std::span<const std::uint8_t> bytes);  // False when they do not fit.
  void WriteBytes(std::span<const std::uint8_t> bytes) { Write(bytes); }
  void WriteByte(std::int32_t value);
  void WriteInt16(std::int32_t value);
  void WriteInt32(std::int32_t value);
  void WriteFloat(float value);
  void WriteString(std::string_view text);  // With a 0 byte after it.

  // A read past the written bytes gives kReadFailed, sets the read error and does not move on.
  void ResetRead();
  std::size_t GetReadPosition() const { return readPosition_; }
  bool HasReadError() const { return readError_; }
  std::int32_t ReadByte();
  std::int32_t ReadInt16();
  std::int32_t ReadInt32();
  float ReadFloat();
  bool ReadBytes(std::span<std::uint8_t> destination);
  std::string ReadString();  // Ends at a byte 0 or 255.

  // What is read between these two is left unread.
  void BeginRead() { savedReadPosition_ = readPosition_; }
  void EndRead() { readPosition_ = savedReadPosition_; }

  // Of a received message. The time is in seconds of GetSocketClock.
  void SetReceiveTime(float seconds) { receiveTime_ = seconds; }
  float GetReceiveTime() const { return receiveTime_; }
  void SetSenderAddress(const NetAddress& sender) { sender_ = sender; }
  const NetAddress& GetSenderAddress() const { return sender_; }

 private:
  template <std::unsigned_integral T>
  void WriteNumber(T value);
  template <std::unsigned_integral T>
  std::optional<T> ReadNumber();

  const char* name_;
  MsgBufferErrorFunc onError_;
  std::array<std::uint8_t, kCapacity> data_{};
  std::size_t size_ = 0;
  bool allowOverflow_ = false;
  bool overflowed_ = false;
  std::size_t readPosition_ = 0;
  std::size_t savedReadPosition_ = 0;
  bool readError_ = false;
  float receiveTime_ = 0;
  NetAddress sender_;
};

}  // namespace common
