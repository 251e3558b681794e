#pragma once

#include <string>
#include <string_view>

#include "Common/Network/datagram/MsgBuffer.h"

namespace common {

class CSocket;

enum class MsgMatchType { kEveryMessage, kFirstByte, kFirstString };

// Takes those messages of a CSocket that begin with its key.
class CMsgHandler {
 public:
  // A first byte is compared with the key's first; a first string with all of it, in any case.
  explicit CMsgHandler(MsgMatchType matchType = MsgMatchType::kEveryMessage,
                       std::string_view key = {})
      : matchType_(matchType), key_(key) {}
  virtual ~CMsgHandler() = default;

  // False when the message does not match; else what HandleMessage answers.
  bool ProcessMessage(const NetAddress& sender, CMsgBuffer& message);

  CSocket* GetSocket() const { return socket_; }
  void SetSocket(CSocket* socket) { socket_ = socket; }

 private:
  // The key is still unread. True keeps the message from the remaining handlers. Must not destroy
  // the socket.
  virtual bool HandleMessage(const NetAddress& sender, CMsgBuffer& message) = 0;

  bool ReadsKey(CMsgBuffer& message) const;

  MsgMatchType matchType_;
  std::string key_;
  CSocket* socket_ = nullptr;  // Owns this handler.
};

}  // namespace common
