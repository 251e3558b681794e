#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "host/os/Environment.h"

namespace {

constexpr char kVariable[] = "TOVEK_TEST_READING";

// A library that reads the environment as it starts on a thread of its own, as the font list does
// while the client loads, must not see it change under it.
TEST(EnvironmentTest, AChangeWaitsForAReadingOnAnotherThreadButNotForOneOnItsOwn) {
  std::promise<void> holding;
  std::promise<void> release;
  std::jthread reader([&holding, done = release.get_future()] {
    const os::EnvironmentReading reading;
    holding.set_value();
    done.wait();
  });
  holding.get_future().wait();

  std::atomic<bool> changed = false;
  std::jthread writer([&changed] {
    EXPECT_TRUE(os::SetEnvironment(kVariable, "new"));
    changed = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(changed) << "the environment changed while another thread read it";
  release.set_value();
  writer.join();
  EXPECT_TRUE(changed);
  EXPECT_EQ(os::GetEnvironment(kVariable), "new");

  // A thread that reads, such as one that reports a fault of its own, changes it at once.
  {
    const os::EnvironmentReading reading;
    const os::EnvironmentReading nested;
    EXPECT_TRUE(os::RemoveEnvironment(kVariable));
  }
  EXPECT_EQ(os::GetEnvironment(kVariable), std::nullopt);
}

}  // namespace
