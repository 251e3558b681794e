#include <gmock/gmock.h>

#include <limits>
#include <random>
#include <set>

#include "Common/Misc/Random.h"

namespace common {
namespace {

std::vector<std::int32_t> Sequence(std::int32_t seed) {
  SeedRandom(seed);
  return {RandomNext(), RandomNext(), RandomNext(), RandomNext()};
}

TEST(RandomTest, ShufflesTheMinimalStandardSequence) {
  std::minstd_rand0 reference(5000);
  reference.discard(8);
  std::uint32_t table[32];
  for (int i = 31; i >= 0; --i)
    table[i] = reference();

  SeedRandom(5000);
  std::uint32_t expected = table[0];
  for (int i = 0; i < 100; ++i) {
    expected = std::exchange(table[expected >> 26], reference());
    ASSERT_EQ(RandomNext(), static_cast<std::int32_t>(expected)) << i;
  }
}

TEST(RandomTest, SeedsLoseTheirSignAndSmallOnesAreMoved) {
  EXPECT_EQ(Sequence(5000), Sequence(-5000));
  EXPECT_EQ(Sequence(500), Sequence(500 - 22'261'048));
  EXPECT_NE(Sequence(500), Sequence(-500));
  EXPECT_THAT(Sequence(std::numeric_limits<std::int32_t>::max()), testing::Each(testing::Gt(0)));
}

TEST(RandomTest, StaysWithinTheRangeAndReachesBothEnds) {
  SeedRandom(5000);
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) {
    seen.insert(RandomInt(-1, 2));
    EXPECT_THAT(RandomFloatInRange(2, 3), testing::AllOf(testing::Ge(2), testing::Le(3)));
  }
  EXPECT_THAT(seen, testing::ElementsAre(-1, 0, 1, 2));
  EXPECT_EQ(RandomInt(5, 5), 5);
  EXPECT_GT(RandomInt(-5, std::numeric_limits<std::int32_t>::max()), -5);

  const std::int32_t first = Sequence(5000).front();
  SeedRandom(5000);
  EXPECT_EQ(RandomInt(3, 2), 3);
  EXPECT_EQ(RandomNext(), first) << "an empty range draws nothing";
}

}  // namespace
}  // namespace common
