#pragma once

#include <cstdint>

// The process-wide generator for choices that need no secrecy: Park and Miller's minimal standard
// generator behind a Bays-Durham shuffle. For the GUI thread only.
namespace common {

// A seed of 0 takes the time of day.
void SeedRandom(std::int32_t seed);

// 1 to 2^31 - 2.
std::int32_t RandomNext();

// Above 0 and below 1.
float RandomFloat();

// These two seed the generator from the clock when nothing has seeded it.
float RandomFloatInRange(float low, float high);
std::int32_t RandomInt(std::int32_t low, std::int32_t high);  // Both ends included.

}  // namespace common
