/*
 * Sends messages straight from the calling thread and hands received ones over from the worker to
 * the owner. On the worker, ReceiveData feeds the assembler and queues what it completes; on the
 * owner's thread, ProcessReceivedMessages takes the queue and offers each message along the
 * handler chain until one accepts it. queueLock_ guards queue_ alone, so the chain and nextToAsk_
 * must stay with the owner's thread.
 */
#include "Common/Network/datagram/Socket.h"

#include <array>
#include <utility>

#include "Common/Network/datagram/NetAPI.h"
#include "Common/Network/datagram/SocketThread.h"

namespace common {
namespace {

bool BindToPort(os::Socket& socket, int port) {
  if (port == CSocket::kAnyPort || port == 0) return true;
  return std::in_range<std::uint16_t>(port) &&
         socket.Bind({os::kAnyAddress, static_cast<std::uint16_t>(port)});
}

}  // namespace

CSocket::CSocket(std::string name, int port) : name_(std::move(name)), thread_(GetSocketThread()) {
  os::Socket socket(os::Socket::Type::kDatagram);
  socket.SetNonBlocking();
  // A failed step leaves socket_ unopened and the worker unaware of this object. Registration
  // comes last because the worker may call ReceiveData as soon as it knows the socket.
  if (!socket.IsOpen() || !socket.AllowBroadcast() || !BindToPort(socket, port)) return;
  socket_ = std::move(socket);
  thread_->AddSocket(*this);
}

CSocket::~CSocket() {
  // Has to finish before the members go, since the worker may be using them until then.
  thread_->RemoveSocket(*this);
}

const NetAddress& CSocket::GetLocalAddress() {
  if (!localAddress_) localAddress_ = GetNetAPI().GetSocketLocalAddress(socket_);
  return *localAddress_;
}

std::size_t CSocket::SendTo(const NetAddress& destination, const CMsgBuffer* message) {
  const auto endpoint = GetNetAPI().ToSockAddr(destination);
  if (!IsValid() || !endpoint) return 0;
  const auto bytes = (message ? *message : sendBuffer_).GetData();
  // A partial send counts as a failure. An empty message gives 0 even when it was sent.
  return socket_.SendTo(*endpoint, bytes) == bytes.size() ? bytes.size() : 0;
}

std::size_t CSocket::Broadcast(std::uint16_t port, const CMsgBuffer* message) {
  return SendTo({NetAddress::Kind::kBroadcast, {.port = port}}, message);
}

void CSocket::AddMessageHandler(std::unique_ptr<CMsgHandler> handler) {
  handler->SetSocket(this);
  handler->SetNextHandler(std::move(firstHandler_));
  firstHandler_ = std::move(handler);
}

std::unique_ptr<CMsgHandler> CSocket::RemoveMessageHandler(CMsgHandler* handler) {
  if (!handler || handler->GetSocket() != this) return nullptr;
  // With handlers A, B and C, nextToAsk_ is B while A handles a message. If A removes B, the walk
  // in Offer has to go on with C.
  if (handler == nextToAsk_) nextToAsk_ = handler->GetNextHandler();
  handler->SetSocket(nullptr);

  std::unique_ptr<CMsgHandler> rest = handler->SetNextHandler(nullptr);
  if (handler == firstHandler_.get()) return std::exchange(firstHandler_, std::move(rest));
  CMsgHandler* previous = firstHandler_.get();
  while (previous->GetNextHandler() != handler)
    previous = previous->GetNextHandler();
  // SetNextHandler links in the rest and gives back the former next, which is the removed handler;
  // its ownership passes to the caller.
  return previous->SetNextHandler(std::move(rest));
}

void CSocket::ProcessReceivedMessages() {
  // Handlers run without the lock, so they may open and close other sockets.
  std::vector<CMsgBuffer> messages = std::move(spareQueue_);
  {
    const std::scoped_lock lock(queueLock_);
    // Messages that arrive while the handlers run land in the emptied queue_ and wait for the next
    // call.
    messages.swap(queue_);
  }
  for (CMsgBuffer& message : messages)
    Offer(message);
  messages.clear();
  spareQueue_ = std::move(messages);
}

void CSocket::Offer(CMsgBuffer& message) {
  // A copy, because handlers get the message itself and may change its sender.
  const NetAddress sender = message.GetSenderAddress();
  nextToAsk_ = firstHandler_.get();
  while (CMsgHandler* handler = nextToAsk_) {
    nextToAsk_ = handler->GetNextHandler();
    if (handler->ProcessMessage(sender, message)) nextToAsk_ = nullptr;
  }
}

bool CSocket::ReceiveData() {
  std::array<std::uint8_t, CMsgBuffer::kCapacity> bytes;
  const auto datagram = socket_.ReceiveFrom(bytes);
  if (!datagram) return false;

  if (auto message = assembler_.Add(std::span(bytes).first(datagram->size), datagram->sender)) {
    message->SetReceiveTime(static_cast<float>(thread_->GetClock()));
    message->SetSenderAddress(GetNetAPI().FromSockAddr(datagram->sender));
    const std::scoped_lock lock(queueLock_);
    if (queue_.size() < kMostQueuedMessages) queue_.push_back(*message);
  }
  // Also true when no message was completed or the queue was full: it tells the worker that there
  // may be more to read.
  return true;
}

}  // namespace common
