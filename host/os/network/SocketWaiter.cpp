#include "host/os/network/SocketWaiter.h"

#include <poll.h>
#include <sys/eventfd.h>

namespace os {
namespace {

constexpr int kNoTimeout = -1;
constexpr int kTimeoutWithoutEventMs = 100;

}  // namespace

SocketWaiter::SocketWaiter() : event_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

std::vector<int> SocketWaiter::Wait(std::span<const int> handles) {
  std::vector<pollfd> wanted;
  for (const int handle : handles)
    wanted.push_back({handle, POLLIN});
  wanted.push_back({event_.Get(), POLLIN});
  poll(wanted.data(), wanted.size(), event_ ? kNoTimeout : kTimeoutWithoutEventMs);

  eventfd_t wakes = 0;
  if (wanted.back().revents != 0) eventfd_read(event_.Get(), &wakes);
  wanted.pop_back();

  std::vector<int> ready;
  for (const pollfd& entry : wanted) {
    if (entry.revents != 0) ready.push_back(entry.fd);
  }
  return ready;
}

void SocketWaiter::Wake() {
  eventfd_write(event_.Get(), 1);
}

}  // namespace os
