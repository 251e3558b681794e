#pragma once

#include <cstdint>
#include <initializer_list>
#include <source_location>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Common/Misc/Bytes.h"

namespace common {

// The buffer through which a connection sends and receives: append and send, then prepare, receive
// and extract. Numbers are big-endian. Bytes that arrive beyond a message stay for the next
// receive. A call out of turn raises a check; a peer that breaks the protocol, a CRuntimeError.
class CWSABUFWrapper {
 public:
  // The block grows as needed, but no length-prefixed message may be larger than it is.
  explicit CWSABUFWrapper(std::size_t blockSize) : block_(blockSize) {}

  void Reset();
  std::size_t GetBlockSize() const { return block_.size(); }

  void Append(std::span<const std::uint8_t> bytes);
  void AppendByte(std::uint8_t value);
  void AppendUInt32(std::uint32_t value);

  // What is left to send, and then whether that was all.
  std::span<const std::uint8_t> GetSendSegment();
  bool OnBytesSent(std::size_t count);

  // For exactly `count` bytes; false when they are here already.
  bool PrepareToReceive(std::size_t count);

  // For one message after its 4-byte length; the length if it is here already, else 0.
  std::size_t PrepareToReceiveLengthPrefixedMsg();

  // Where to receive, and then whether that completed the receive.
  std::span<std::uint8_t> GetReceiveSegment();
  bool OnBytesReceived(std::size_t count);
  bool IsReceiveComplete() const { return state_ == State::kReceived; }

  template <std::unsigned_integral T>
  T ExtractNext() {
    return LoadBigEndian<T>(
        Extract(sizeof(T), "ExtractNext(u" + std::to_string(sizeof(T) * CHAR_BIT) + ")"));
  }
  std::span<const std::uint8_t> ExtractGap(std::size_t count);  // Valid until the next receive.
  void DoneExtracting();

 private:
  enum class State {
    kReset,
    kAppending,
    kSending,
    kReceivingFixedLength,
    kReceivingPrefix,
    kReceivingMessage,
    kReceived,
    kExtracting,
    kHoldingNextMessage,
  };

  void Expect(std::initializer_list<State> allowed, std::string_view name,
              std::source_location where = std::source_location::current()) const;
  void Await(State state, std::size_t count);
  bool TakeInReceivedBytes();
  std::span<const std::uint8_t> Extract(std::size_t count, const std::string& operation);

  State state_ = State::kReset;
  std::vector<std::uint8_t> block_;
  std::size_t cursor_ = 0;       // The next byte to send or to extract.
  std::size_t end_ = 0;          // Of the appended, awaited or extractable bytes.
  std::size_t receivedEnd_ = 0;  // May lie before or after end_.
};

}  // namespace common
