#pragma once

#include <cstdint>
#include <string_view>

// What named arguments and configuration trees have in common.
namespace common {

inline constexpr char kNameSeparators[] = " =\t\r\n";
inline constexpr char kQuotes[] = "\"'";
inline constexpr char kCommentMark = '#';

// Throws the CRuntimeError for a setting whose value is not allowed.
[[noreturn]] void ThrowBadParameter(std::string_view name, std::string_view value);

// The value, when it lies between the two limits or on one of them.
std::uint32_t RequireInRange(std::string_view name, std::uint32_t value, std::uint32_t minimum,
                             std::uint32_t maximum);

}  // namespace common
