#pragma once

#include <cstdint>
#include <string_view>

namespace common {

// The whole text as a decimal number, after any white space and one sign; a CRuntimeError
// otherwise. A number out of range gives the nearest limit, and an unsigned one is negated modulo
// 2^32.
std::uint32_t StringToUnsigned(std::string_view text);
std::int32_t StringToSigned(std::string_view text);

// As StringToUnsigned, but ignores what follows the number and gives 0 when there is none.
std::uint32_t LeadingUnsigned(std::string_view text);

bool HasBackslashOrPercent(std::string_view text);

// Three or more letters, digits and underscores.
bool IsPlainName(std::string_view text);

bool IsWellFormedEmailAddress(std::string_view text);

}  // namespace common
