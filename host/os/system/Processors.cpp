#include "host/os/system/Processors.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <thread>
#include <vector>

namespace os {

int CountProcessors() {
  return static_cast<int>(std::max(sysconf(_SC_NPROCESSORS_ONLN), 0L));
}

int CountUsableProcessors() {
  cpu_set_t usable;
  CPU_ZERO(&usable);
  if (sched_getaffinity(0, sizeof usable, &usable) != 0) return std::max(CountProcessors(), 1);
  return std::max(CPU_COUNT(&usable), 1);
}

std::size_t CountSharingThreads(std::size_t count, std::size_t mostThreads, std::size_t leastEach) {
  return std::max<std::size_t>(
      std::min<std::size_t>({mostThreads, static_cast<std::size_t>(CountUsableProcessors()),
                             count / std::max<std::size_t>(leastEach, 1)}),
      1);
}

void RunShares(
    std::size_t threads, std::size_t count,
    const std::function<void(std::size_t share, std::size_t begin, std::size_t end)>& work) {
  threads = std::max<std::size_t>(threads, 1);
  const auto runShare = [&](std::size_t share) {
    work(share, share * count / threads, (share + 1) * count / threads);
  };
  std::vector<std::jthread> others;
  for (std::size_t share = 1; share < threads; ++share) {
    others.emplace_back(runShare, share);
  }
  runShare(0);
}

}  // namespace os
