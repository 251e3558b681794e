// Datagrams from the network, reassembled into messages that are then read field by field. Each
// datagram of the input is a length byte and that many bytes; the length's top bit picks one of two
// senders.

#include <span>

#include "Common/Network/datagram/MessageAssembler.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> input(data, size);
  common::CMessageAssembler assembler;
  while (!input.empty()) {
    const std::size_t length = std::min<std::size_t>(input[0] & 0x7F, input.size() - 1);
    const os::Endpoint sender{.port = static_cast<std::uint16_t>(input[0] >> 7)};
    const auto datagram = input.subspan(1, length);
    input = input.subspan(1 + length);
    std::optional<common::CMsgBuffer> message = assembler.Add(datagram, sender);
    if (!message) continue;
    message->ReadByte();
    message->ReadInt16();
    message->ReadInt32();
    message->ReadFloat();
    message->ReadString();
    std::uint8_t rest[64];
    message->ReadBytes(rest);
  }
  return 0;
}
