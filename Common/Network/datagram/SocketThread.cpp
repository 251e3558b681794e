/*
 * Runs the worker loop that waits on the handles of the registered sockets and reads those that
 * are ready. The loop copies the handles under listLock_, waits without the lock and takes it
 * again to read. Adding or removing a socket therefore wakes the waiter, so that the loop comes
 * round and renews its copy.
 */
#include "Common/Network/datagram/SocketThread.h"

#include <algorithm>

#include "Common/Network/datagram/Socket.h"

namespace common {
namespace {

// Keeps a flooded socket from holding the list lock for good.
constexpr int kMostDatagramsInOnePass = 64;

}  // namespace

void CSocketThread::AddSocket(CSocket& socket) {
  const std::scoped_lock lock(listLock_);
  if (!worker_.joinable())
    worker_ = std::jthread([this](std::stop_token stop) { ThreadMain(stop); });
  sockets_.push_back(&socket);
  waiter_.Wake();
}

void CSocketThread::RemoveSocket(CSocket& socket) {
  std::unique_lock lock(listLock_);
  std::erase(sockets_, &socket);
  // Without this the worker could go on waiting with the old handles, and the wait below would not
  // end. That wait releases the lock, which RenewHandles needs.
  waiter_.Wake();
  // The system keeps a closed socket, and so its port, for as long as a thread waits on it.
  handlesRenewed_.wait(
      lock, [&] { return std::ranges::count(awaitedHandles_, socket.GetSocketHandle()) == 0; });
}

double CSocketThread::GetClock() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void CSocketThread::ThreadMain(std::stop_token stop) {
  // Ends a wait in progress when a stop is requested; otherwise joining would last until some
  // socket had data.
  const std::stop_callback wakeToStop(stop, [this] { waiter_.Wake(); });
  while (!stop.stop_requested()) {
    RenewHandles();
    ReadSockets(waiter_.Wait(awaitedHandles_));
  }
}

void CSocketThread::RenewHandles() {
  const std::scoped_lock lock(listLock_);
  awaitedHandles_.clear();
  for (const CSocket* socket : sockets_)
    awaitedHandles_.push_back(socket->GetSocketHandle());
  handlesRenewed_.notify_all();
}

void CSocketThread::ReadSockets(const std::vector<int>& readyHandles) {
  const std::scoped_lock lock(listLock_);
  // Goes through the current list, not the ready handles, so a socket removed during the wait is
  // not touched.
  for (CSocket* socket : sockets_) {
    if (std::ranges::count(readyHandles, socket->GetSocketHandle()) == 0) continue;
    for (int read = 0; read < kMostDatagramsInOnePass; ++read) {
      if (!socket->ReceiveData()) break;
    }
  }
}

std::shared_ptr<CSocketThread> GetSocketThread() {
  static const auto thread = std::make_shared<CSocketThread>();
  return thread;
}

double GetSocketClock() {
  return GetSocketThread()->GetClock();
}

}  // namespace common
