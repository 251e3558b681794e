#pragma once

#include <span>
#include <vector>

#include "host/os/files/FileDescriptor.h"

namespace os {

// Lets one thread sleep until a socket has something to read or another thread wakes it.
class SocketWaiter {
 public:
  SocketWaiter();

  // Those of the socket handles that can be read; possibly none.
  std::vector<int> Wait(std::span<const int> handles);

  // Ends the current wait, or else the next one.
  void Wake();

 private:
  FileDescriptor event_;
};

}  // namespace os
