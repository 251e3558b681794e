#pragma once

#include "host/os/network/IPAddress.h"

namespace common {

// Where a datagram goes or came from. INetAPI converts and compares these.
struct NetAddress {
  enum class Kind { kNone, kLoopback, kBroadcast, kIP };

  Kind kind = Kind::kNone;
  os::Endpoint endpoint;
};

}  // namespace common
