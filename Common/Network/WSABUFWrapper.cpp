#include "Common/Network/WSABUFWrapper.h"

#include <algorithm>
#include <array>

#include "Common/Inc/Assert.h"
#include "Common/Inc/Exceptions.h"

namespace common {

void CWSABUFWrapper::Reset() {
  state_ = State::kReset;
  cursor_ = end_ = receivedEnd_ = 0;
}

void CWSABUFWrapper::Expect(std::initializer_list<State> allowed, std::string_view name,
                            std::source_location where) const {
  CheckPreCondition(std::ranges::count(allowed, state_) > 0, name, "state_ is allowed", where);
}

void CWSABUFWrapper::Append(std::span<const std::uint8_t> bytes) {
  Expect({State::kReset, State::kAppending}, "Allowed to append");
  if (end_ + bytes.size() > block_.size()) block_.resize(end_ + block_.size() / 2 + bytes.size());
  std::ranges::copy(bytes, block_.data() + end_);
  end_ += bytes.size();
  state_ = State::kAppending;
}

void CWSABUFWrapper::AppendByte(std::uint8_t value) {
  Append({&value, 1});
}

void CWSABUFWrapper::AppendUInt32(std::uint32_t value) {
  std::array<std::uint8_t, sizeof value> bytes{};
  StoreBigEndian(value, bytes);
  Append(bytes);
}

std::span<const std::uint8_t> CWSABUFWrapper::GetSendSegment() {
  Expect({State::kAppending, State::kSending}, "Allowed to send");
  CheckPreCondition(cursor_ < end_, "WSABUF contains data", "cursor_ < end_");
  state_ = State::kSending;
  return std::span(block_).subspan(cursor_, end_ - cursor_);
}

bool CWSABUFWrapper::OnBytesSent(std::size_t count) {
  CheckPreCondition(count > 0, "Valid uNumBytesSent", "count > 0");
  cursor_ += count;
  if (cursor_ < end_) return false;
  Reset();
  return true;
}

bool CWSABUFWrapper::PrepareToReceive(std::size_t count) {
  Expect({State::kReset, State::kHoldingNextMessage}, "Allowed to prepare for receive");
  Await(State::kReceivingFixedLength, count);
  return !TakeInReceivedBytes();
}

std::size_t CWSABUFWrapper::PrepareToReceiveLengthPrefixedMsg() {
  Expect({State::kReset, State::kHoldingNextMessage}, "Allowed to receive");
  Await(State::kReceivingPrefix, sizeof(std::uint32_t));
  return TakeInReceivedBytes() ? end_ - cursor_ : 0;
}

// Makes room for `count` bytes at the cursor, keeping those of them that have arrived.
void CWSABUFWrapper::Await(State state, std::size_t count) {
  if (cursor_ + count > block_.size()) {
    const std::size_t dropped = std::min(cursor_, receivedEnd_);
    std::shift_left(block_.data(), block_.data() + receivedEnd_, dropped);
    receivedEnd_ -= dropped;
    cursor_ = 0;
    block_.resize(std::max(block_.size(), count));
  }
  end_ = cursor_ + count;
  state_ = state;
}

std::span<std::uint8_t> CWSABUFWrapper::GetReceiveSegment() {
  Expect({State::kReceivingFixedLength, State::kReceivingPrefix, State::kReceivingMessage},
         "Allowed to receive");
  const std::size_t limit = state_ == State::kReceivingFixedLength ? end_ : block_.size();
  return std::span(block_).first(limit).subspan(receivedEnd_);
}

bool CWSABUFWrapper::OnBytesReceived(std::size_t count) {
  CheckPreCondition(count > 0, "Received more than 0 bytes", "count > 0");
  if (IsReceiveComplete()) return true;
  const std::size_t room = GetReceiveSegment().size();
  CheckPreCondition(count <= room, "Not receive too many bytes", "count <= room");
  receivedEnd_ += std::min(count, room);
  return TakeInReceivedBytes();
}

bool CWSABUFWrapper::TakeInReceivedBytes() {
  if (state_ == State::kReceivingPrefix && receivedEnd_ >= end_) {
    const auto length = LoadBigEndian<std::uint32_t>(std::span(block_).subspan(cursor_));
    if (length == 0 || length > block_.size()) {
      throw CRuntimeError("ProtocolError - Bad message LengthPrefix");
    }
    cursor_ = end_;
    Await(State::kReceivingMessage, length);
  }
  if (receivedEnd_ >= end_) state_ = State::kReceived;
  return IsReceiveComplete();
}

std::span<const std::uint8_t> CWSABUFWrapper::Extract(std::size_t count,
                                                      const std::string& operation) {
  Expect({State::kReceived, State::kExtracting}, "Allowed to extract");
  if (count > end_ - cursor_) {
    throw CRuntimeError("ProtocolError - Not enough data for " + operation);
  }
  state_ = State::kExtracting;
  cursor_ += count;
  return std::span(block_).subspan(cursor_ - count, count);
}

std::span<const std::uint8_t> CWSABUFWrapper::ExtractGap(std::size_t count) {
  return Extract(count, "ExtractGap()");
}

void CWSABUFWrapper::DoneExtracting() {
  Expect({State::kExtracting}, "Done extracting");
  if (cursor_ != end_) throw CRuntimeError("ProtocolError - Message not fully consumed");
  if (receivedEnd_ > end_) {
    state_ = State::kHoldingNextMessage;
  } else {
    Reset();
  }
}

}  // namespace common
