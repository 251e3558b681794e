#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

#include "host/os/SocketWaiter.h"

namespace common {

class CSocket;

// The one worker that reads the datagrams of every CSocket. It starts with the first socket and is
// woken and joined when this object goes.
class CSocketThread {
 public:
  void AddSocket(CSocket& socket);

  // The worker does not touch the socket once this has returned.
  void RemoveSocket(CSocket& socket);

  // Seconds since this object was made.
  double GetClock() const;

 private:
  void ThreadMain(std::stop_token stop);
  std::vector<int> GetHandles();
  void ReadSockets(const std::vector<int>& readyHandles);

  const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  os::SocketWaiter waiter_;
  std::mutex listLock_;  // Taken before a socket's queue lock.
  std::vector<CSocket*> sockets_;
  std::jthread worker_;  // Last, so that it ends first.
};

// Shared with every socket, so that it outlives them in any order of shut-down.
std::shared_ptr<CSocketThread> GetSocketThread();

double GetSocketClock();

}  // namespace common
