#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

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

  // The handler that is asked after this one, which owns it. Setting one gives back the former.
  CMsgHandler* GetNextHandler() const { return next_.get(); }
  std::unique_ptr<CMsgHandler> SetNextHandler(std::unique_ptr<CMsgHandler> next) {
    return std::exchange(next_, std::move(next));
  }

  CSocket* GetSocket() const { return socket_; }
  void SetSocket(CSocket* socket) { socket_ = socket; }

 private:
  // The key is still unread. True keeps the message from the remaining handlers. Must not destroy
  // the socket.
  virtual bool HandleMessage(const NetAddress& sender, CMsgBuffer& message) = 0;

  bool ReadsKey(CMsgBuffer& message) const;

  MsgMatchType matchType_;
  std::string key_;
  std::unique_ptr<CMsgHandler> next_;
  CSocket* socket_ = nullptr;  // Owns the chain.
};

}  // namespace common
