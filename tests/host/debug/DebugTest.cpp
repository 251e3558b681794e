/*
 * Checks that each error goes to a numbered log of its own, traces go to trace.txt, and clearing
 * restarts the numbers at 1.
 */
#include <gmock/gmock.h>

#include "Interfaces/debug/Debug.h"
#include "tests/support/PrivateHome.h"

namespace {

TEST(DebugTest, EachErrorGetsALogUntilTheyAreCleared) {
  Error("first %d\n", 1);
  // An argument's %s isn't expanded again, and a missing final newline is added.
  Error("second %s", "%s");
  _LogFunctionTrace("script:  ", "wait");
  EXPECT_EQ(test::ReadFile("errorlogs/errorlog00001.txt"), "first 1\n");
  EXPECT_EQ(test::ReadFile("errorlogs/errorlog00002.txt"), "second %s\n");
  EXPECT_EQ(test::ReadFile("trace.txt"), "script:  wait\n");

  ClearErrorLogs();
  Error("again\n");
  EXPECT_EQ(test::ReadFile("errorlogs/errorlog00001.txt"), "again\n");
  EXPECT_FALSE(std::filesystem::exists("errorlogs/errorlog00002.txt"));
}

}  // namespace
