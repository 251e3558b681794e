#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "Common/Network/datagram/MsgBuffer.h"

namespace common {

// Turns the datagrams that a socket receives into messages. All numbers are little-endian.
//
//   whole message:  FF FF FF FF, the message
//   one part:       FE FF FF FF, 4 bytes of message id, 1 byte with the part's index in the high
//                   and the number of parts in the low half, 4 unused bytes in the first, its share
//
// One split message is collected at a time; the third part of another one gives it up.
class CMessageAssembler {
 public:
  // The message that this datagram completes. Malformed datagrams are dropped.
  std::optional<CMsgBuffer> Add(std::span<const std::uint8_t> datagram, const os::Endpoint& sender);

 private:
  using Share = std::optional<std::vector<std::uint8_t>>;

  struct PendingMessage {
    std::uint32_t id;
    os::Endpoint sender;
    std::vector<Share> shares;
    int foreignParts = 0;
  };

  std::optional<CMsgBuffer> AddPart(std::span<const std::uint8_t> datagram,
                                    const os::Endpoint& sender);
  std::optional<CMsgBuffer> TakeCompleteMessage();

  std::optional<PendingMessage> pending_;
};

}  // namespace common
