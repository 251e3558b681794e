#include <gmock/gmock.h>

#include <optional>

#include "tests/support/PrivateHome.h"

namespace {

// Keeps every test away from the real home and from what earlier tests stored.
class HomeForEachTest : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { home_.emplace(); }
  void OnTestEnd(const testing::TestInfo&) override { home_.reset(); }

  std::optional<test::PrivateHome> home_;
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new HomeForEachTest);
  return RUN_ALL_TESTS();
}
