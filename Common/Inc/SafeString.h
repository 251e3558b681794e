#pragma once

#include <cstdarg>
#include <span>
#include <string_view>

// Bounded writes into arrays of characters. Every result is terminated, and an empty array is left
// alone.
namespace common {

// Fills the rest of the array with 0 bytes.
char* SafeStrncpy(std::span<char> destination, std::string_view text);
char* SafeStrcat(std::span<char> destination, std::string_view text);

// The length of the text, or a negative number when it was cut or could not be formatted.
[[gnu::format(printf, 2, 3)]] int SafeSnprintf(std::span<char> destination, const char* format,
                                               ...);
[[gnu::format(printf, 2, 0)]] int SafeVsnprintf(std::span<char> destination, const char* format,
                                                va_list arguments);

}  // namespace common
