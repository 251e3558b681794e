#include <gmock/gmock.h>
#include <sched.h>

#include "host/os/system/Hardware.h"

namespace {

// A process held to some of the machine's cores counts only those, as `taskset` makes it.
TEST(HardwareTest, TheUsableProcessorsAreThoseThatTheProcessMayRunOn) {
  cpu_set_t all;
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  EXPECT_EQ(os::CountUsableProcessors(), CPU_COUNT(&all));
  EXPECT_LE(os::CountUsableProcessors(), os::CountProcessors());

  cpu_set_t one;
  CPU_ZERO(&one);
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (!CPU_ISSET(cpu, &all)) continue;
    CPU_SET(cpu, &one);
    break;
  }
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  const int held = os::CountUsableProcessors();
  ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
  EXPECT_EQ(held, 1);
}

}  // namespace
