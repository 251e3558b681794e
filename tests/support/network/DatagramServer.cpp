/*
 * Receives datagrams for a test and sends answers to client_, which TryReceive sets to each
 * datagram's sender, so a reply belongs after a receive.
 */
#include "tests/support/network/DatagramServer.h"

namespace test {

std::optional<Bytes> DatagramServer::Receive() {
  std::optional<Bytes> datagram;
  PollUntil([&] { return (datagram = TryReceive()).has_value(); });
  return datagram;
}

std::optional<Bytes> DatagramServer::TryReceive() {
  constexpr std::size_t kLargestDatagram = 65536;
  // Has room for the largest UDP datagram, and shrinks to the received size below.
  Bytes bytes(kLargestDatagram);
  const auto datagram = socket_.ReceiveFrom(bytes);
  if (!datagram) return std::nullopt;
  client_ = datagram->sender;
  bytes.resize(datagram->size);
  return bytes;
}

void DatagramServer::ReplyRaw(const Bytes& datagram) {
  socket_.SendTo(client_, datagram);
}

void DatagramServer::Reply(Bytes message) {
  message.insert(message.begin(), {0xFF, 0xFF, 0xFF, 0xFF});
  ReplyRaw(message);
}

}  // namespace test
