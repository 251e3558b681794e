// A directory server's list of servers, as it comes off the connection: a 4-byte length, a 2-byte
// count and that many addresses. The bytes arrive in pieces of the sizes that the receive asks for.

#include <algorithm>
#include <cstring>
#include <span>

#include "Common/Inc/Exceptions.h"
#include "Common/Network/IPAddrPort.h"
#include "Common/Network/WSABUFWrapper.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kLongestReply = 256;  // As the directory client receives.
  std::span<const std::uint8_t> reply(data, size);
  common::CWSABUFWrapper buffer(kLongestReply);
  try {
    bool complete = buffer.PrepareToReceiveLengthPrefixedMsg() != 0;
    while (!complete && !reply.empty()) {
      const std::span<std::uint8_t> segment = buffer.GetReceiveSegment();
      const std::size_t count = std::min(segment.size(), reply.size());
      std::memcpy(segment.data(), reply.data(), count);
      reply = reply.subspan(count);
      complete = buffer.OnBytesReceived(count);
    }
    if (!complete) return 0;  // The peer went quiet.
    const std::size_t count = buffer.ExtractNext<std::uint16_t>();
    const auto entries = buffer.ExtractGap(count * common::kSerializedIPAddrPortSize);
    buffer.DoneExtracting();
    common::DeserializeIPAddrPorts(entries);
  } catch (const common::CRuntimeError&) {
    // A reply that breaks the protocol ends the lookup.
  }
  return 0;
}
