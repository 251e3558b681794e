#include "Common/Network/datagram/MessageAssembler.h"

#include <algorithm>

#include "Common/Misc/Bytes.h"

namespace common {
namespace {

constexpr std::uint32_t kWholeMessageMark = 0xFFFFFFFF;
constexpr std::uint32_t kPartMark = 0xFFFFFFFE;
constexpr std::size_t kMarkSize = 4;

constexpr std::size_t kIndexAndCountOffset = 8;
constexpr std::size_t kPartIndexUnit = 16;
constexpr std::size_t kPartHeaderSize = 9;
constexpr std::size_t kFirstPartHeaderSize = 13;

constexpr int kForeignPartsTolerated = 2;

}  // namespace

std::optional<CMsgBuffer> CMessageAssembler::Add(std::span<const std::uint8_t> datagram,
                                                 const os::Endpoint& sender) {
  if (datagram.size() < kMarkSize || datagram.size() >= CMsgBuffer::kCapacity) return std::nullopt;

  const auto mark = LoadLittleEndian<std::uint32_t>(datagram);
  if (mark == kPartMark) return AddPart(datagram, sender);
  if (mark != kWholeMessageMark) return std::nullopt;

  CMsgBuffer message;
  message.WriteBytes(datagram.subspan(kMarkSize));
  return message;
}

std::optional<CMsgBuffer> CMessageAssembler::AddPart(std::span<const std::uint8_t> datagram,
                                                     const os::Endpoint& sender) {
  if (datagram.size() < kPartHeaderSize) return std::nullopt;
  const auto id = LoadLittleEndian<std::uint32_t>(datagram.subspan(kMarkSize));
  const std::size_t index = datagram[kIndexAndCountOffset] / kPartIndexUnit;
  const std::size_t count = datagram[kIndexAndCountOffset] % kPartIndexUnit;
  const std::size_t headerSize = index == 0 ? kFirstPartHeaderSize : kPartHeaderSize;
  if (datagram.size() < headerSize || index >= count) return std::nullopt;

  if (!pending_) pending_ = {id, sender, std::vector<Share>(count)};
  if (pending_->id != id || pending_->sender != sender || pending_->shares.size() != count) {
    if (++pending_->foreignParts > kForeignPartsTolerated) pending_.reset();
    return std::nullopt;
  }
  const auto share = datagram.subspan(headerSize);
  pending_->shares[index].emplace(share.begin(), share.end());
  return TakeCompleteMessage();
}

std::optional<CMsgBuffer> CMessageAssembler::TakeCompleteMessage() {
  if (!std::ranges::all_of(pending_->shares, &Share::has_value)) return std::nullopt;
  const std::vector<Share> shares = std::move(pending_->shares);
  pending_.reset();

  CMsgBuffer message;
  for (const Share& share : shares) {
    if (!message.Write(*share)) return std::nullopt;
  }
  return message;
}

}  // namespace common
