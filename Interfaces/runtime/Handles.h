#pragma once

#include <cstdint>

// The numbers by which the runtime names what it owns. They travel in messages as ints, and those
// whose "none" is 0 can be tested like a pointer.
namespace skarl2 {

// The runtime's record of a panel.
enum RuntimePanel : std::uint32_t { kNoPanel = 0 };

// Names one panel for good: it is never issued again, and never 0.
enum class SerialHandle : std::int32_t { kNone = -1 };

enum FontHandle : std::uint32_t { kNoFont = 0 };

enum SchemeHandle : std::uint32_t { kNoScheme = 0 };

}  // namespace skarl2
