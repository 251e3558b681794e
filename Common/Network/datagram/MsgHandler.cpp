/*
 * Peeks at the start of a message to see whether it matches, then rewinds so that HandleMessage
 * reads the key again.
 */
#include "Common/Network/datagram/MsgHandler.h"

#include "Interfaces/Text.h"

namespace common {

bool CMsgHandler::ProcessMessage(const NetAddress& sender, CMsgBuffer& message) {
  message.BeginRead();
  const bool matches = ReadsKey(message);
  message.EndRead();
  return matches && HandleMessage(sender, message);
}

bool CMsgHandler::ReadsKey(CMsgBuffer& message) const {
  switch (matchType_) {
    case MsgMatchType::kFirstByte:
      // Unsigned, as ReadByte answers 0 to 255: a key byte FF has to compare as 255, not as -1.
      return message.ReadByte() == static_cast<std::uint8_t>(key_[0]);
    case MsgMatchType::kFirstString:
      return !key_.empty() && text::EqualsNoCase(message.ReadString(), key_);
    default:
      return true;
  }
}

}  // namespace common
