#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <future>
#include <optional>
#include <thread>

#include "host/os/processes/Environment.h"

namespace {

constexpr char kVariable[] = "TOVEK_TEST_READING";

// A library that reads the environment as it starts on a thread of its own, as the font list does
// while the client loads, must not see it change under it: not even by a thread that reads too.
TEST(EnvironmentTest, AChangeWaitsForAReadingOnAnotherThreadButNotForOneOnItsOwn) {
  for (const bool writerReads : {false, true}) {
    SCOPED_TRACE(writerReads ? "a writer that reads" : "a writer");
    std::promise<void> holding;
    std::promise<void> release;
    std::jthread reader([&holding, done = release.get_future()] {
      const os::EnvironmentReading reading;
      holding.set_value();
      done.wait();
    });
    holding.get_future().wait();

    std::atomic<bool> changed = false;
    std::jthread writer([&changed, writerReads] {
      std::optional<os::EnvironmentReading> reading;
      if (writerReads) reading.emplace();
      EXPECT_TRUE(os::SetEnvironment(kVariable, "new"));
      changed = true;
      EXPECT_EQ(os::GetEnvironment(kVariable), "new");
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(changed) << "the environment changed while another thread read it";
    release.set_value();
    writer.join();
    EXPECT_TRUE(changed);
    EXPECT_EQ(os::GetEnvironment(kVariable), "new");
    os::RemoveEnvironment(kVariable);
  }

  // A thread that reads, such as one that reports a fault of its own, changes it at once while
  // no other thread reads.
  {
    const os::EnvironmentReading reading;
    const os::EnvironmentReading nested;
    EXPECT_TRUE(os::SetEnvironment(kVariable, "new"));
    EXPECT_TRUE(os::RemoveEnvironment(kVariable));
  }
  EXPECT_EQ(os::GetEnvironment(kVariable), std::nullopt);
}

// Only where the setting's text itself counts.
TEST(EnvironmentTest, AnEmptyVariableIsSetOnlyWhereTheCallerSaysSo) {
  os::SetEnvironment(kVariable, "");
  EXPECT_EQ(os::GetEnvironment(kVariable), std::nullopt);
  EXPECT_EQ(os::GetEnvironment(kVariable, os::EmptyVariable::kSet), "");
  EXPECT_THAT(os::GetWholeEnvironment(), testing::Contains(std::string(kVariable) + "="));
  os::RemoveEnvironment(kVariable);
  EXPECT_EQ(os::GetEnvironment(kVariable, os::EmptyVariable::kSet), std::nullopt);
}

}  // namespace
