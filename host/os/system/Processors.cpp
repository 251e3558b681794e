#include "host/os/system/Processors.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>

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

}  // namespace os
