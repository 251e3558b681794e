#include "Common/Misc/Random.h"

#include <algorithm>
#include <array>
#include <ctime>

namespace common {
namespace {

constexpr std::int64_t kMultiplier = 16807;
constexpr std::int64_t kModulus = 0x7FFFFFFF;
constexpr int kTableSize = 32;
constexpr int kWarmUpSteps = 8;
constexpr std::int64_t kOutputsPerEntry = (kModulus + 1) / kTableSize;
constexpr float kLargestFloat = 0.99999988f;

// Seeds close to 0 would start with a run of small values, so they are moved away from it.
constexpr std::int64_t kSmallSeed = 1000;
constexpr std::int64_t kSmallSeedShift = 22'261'048;

struct Generator {
  std::int64_t value = 0;  // Not above 0 while the table has to be rebuilt.
  std::int64_t lastOutput = 0;
  std::array<std::int64_t, kTableSize> table{};
} generator;

std::int64_t Step() {
  return generator.value = generator.value * kMultiplier % kModulus;
}

void RebuildTable() {
  const std::int64_t magnitude = generator.value < 0 ? -generator.value : generator.value;
  generator.value = std::max<std::int64_t>(magnitude % kModulus, 1);
  for (int i = 0; i < kWarmUpSteps; ++i)
    Step();
  std::generate(generator.table.rbegin(), generator.table.rend(), Step);
  generator.lastOutput = generator.table.front();
}

void SeedIfUnseeded() {
  if (generator.value == 0) SeedRandom(0);
}

}  // namespace

void SeedRandom(std::int32_t seed) {
  std::int64_t value = seed != 0 ? seed : -(std::time(nullptr) % kModulus);
  if (value > kSmallSeed) {
    value = -value;
  } else if (value > -kSmallSeed) {
    value -= kSmallSeedShift;
  }
  generator.value = value;
}

std::int32_t RandomNext() {
  if (generator.value <= 0 || generator.lastOutput == 0) RebuildTable();
  std::int64_t& entry = generator.table[generator.lastOutput / kOutputsPerEntry];
  generator.lastOutput = entry;
  entry = Step();
  return static_cast<std::int32_t>(generator.lastOutput);
}

float RandomFloat() {
  return std::min(static_cast<float>(RandomNext()) * 0x1p-31f, kLargestFloat);
}

float RandomFloatInRange(float low, float high) {
  SeedIfUnseeded();
  return low + RandomFloat() * (high - low);
}

std::int32_t RandomInt(std::int32_t low, std::int32_t high) {
  SeedIfUnseeded();
  const std::uint32_t count = static_cast<std::uint32_t>(high) - low + 1;
  if (count == 0 || high < low) return low;

  // Draws beyond the last whole multiple of the count would favour the low results. A range wider
  // than the generator's has no such multiple, and takes any draw.
  const std::int64_t limit = count > kModulus ? kModulus : kModulus - (kModulus + 1) % count;
  std::int64_t draw = RandomNext();
  while (draw > limit)
    draw = RandomNext();
  return static_cast<std::int32_t>(low + draw % count);
}

}  // namespace common
