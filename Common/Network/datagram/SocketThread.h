#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

#include "host/os/network/SocketWaiter.h"

namespace common {

class CSocket;

// The one worker that reads the datagrams of every CSocket. It starts with the first socket and is
// woken and joined when this object goes.
class CSocketThread {
 public:
  void AddSocket(CSocket& socket);

  // The worker neither touches the socket nor waits on it once this has returned.
  void RemoveSocket(CSocket& socket);

  // The list may be read while the lock is held. Oldest first.
  void Lock() { listLock_.lock(); }
  void Unlock() { listLock_.unlock(); }
  const std::vector<CSocket*>& GetSocketList() const { return sockets_; }

  // Signalled when the worker is to end. Ask with the lock held.
  std::stop_token GetStopEvent() const { return worker_.get_stop_token(); }

  // Seconds since this object was made.
  double GetClock() const;

 private:
  void ThreadMain(std::stop_token stop);
  void RenewHandles();
  void ReadSockets(const std::vector<int>& readyHandles);

  const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  os::SocketWaiter waiter_;
  std::mutex listLock_;  // Taken before a socket's queue lock.
  std::vector<CSocket*> sockets_;
  std::vector<int> awaitedHandles_;  // Written by the worker only, under the lock.
  std::condition_variable handlesRenewed_;
  std::jthread worker_;  // Last, so that it ends first.
};

// Shared with every socket, so that it outlives them in any order of shut-down.
std::shared_ptr<CSocketThread> GetSocketThread();

double GetSocketClock();

}  // namespace common
