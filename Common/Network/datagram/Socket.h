#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Common/Network/datagram/MessageAssembler.h"
#include "Common/Network/datagram/MsgHandler.h"
#include "host/os/network/Socket.h"

namespace common {

class CSocketThread;

// A UDP socket. Messages go out at once and unframed. Those that come in wait in a queue until the
// owner has them offered to the handlers on its own thread.
class CSocket {
 public:
  static constexpr int kAnyPort = -1;

  // Further messages are dropped until the queue has been processed.
  static constexpr std::size_t kMostQueuedMessages = 64;

  explicit CSocket(std::string name, int port = kAnyPort);
  ~CSocket();
  CSocket(const CSocket&) = delete;
  CSocket& operator=(const CSocket&) = delete;

  // An invalid socket takes every call, but neither sends nor receives.
  bool IsValid() const { return socket_.IsOpen(); }
  int GetSocketHandle() const { return socket_.Handle(); }
  const NetAddress& GetLocalAddress();

  void SetUserData(std::int32_t userData) { userData_ = userData; }
  std::int32_t GetUserData() const { return userData_; }

  // These send the message, by default the send buffer, and answer its size; 0 when they fail.
  CMsgBuffer& GetSendBuffer() { return sendBuffer_; }
  std::size_t SendTo(const NetAddress& destination, const CMsgBuffer* message = nullptr);
  std::size_t Broadcast(std::uint16_t port, const CMsgBuffer* message = nullptr);

  // The newest handler is asked first. A message that none takes is lost.
  void AddMessageHandler(std::unique_ptr<CMsgHandler> handler);
  std::unique_ptr<CMsgHandler> RemoveMessageHandler(CMsgHandler* handler);
  void ProcessReceivedMessages();

 private:
  friend class CSocketThread;

  // Reads one datagram on the worker; false when there is none.
  bool ReceiveData();
  void Offer(CMsgBuffer& message);

  const std::string name_;
  const std::shared_ptr<CSocketThread> thread_;
  os::Socket socket_;
  std::optional<NetAddress> localAddress_;
  std::int32_t userData_ = 0;
  CMsgBuffer sendBuffer_{name_.c_str()};
  std::unique_ptr<CMsgHandler> firstHandler_;
  CMsgHandler* nextToAsk_ = nullptr;  // A member, since a handler may remove the one after it.
  CMessageAssembler assembler_;       // Used by the worker only.

  std::mutex queueLock_;
  std::vector<CMsgBuffer> queue_;
  std::vector<CMsgBuffer> spareQueue_;  // Empty; takes turns with queue_ to keep the storage.
};

}  // namespace common
