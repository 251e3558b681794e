#include "Common/Inc/SafeString.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace common {

char* SafeStrncpy(std::span<char> destination, std::string_view text) {
  if (!destination.empty()) {
    std::ranges::fill(destination.subspan(text.copy(destination.data(), destination.size() - 1)),
                      0);
  }
  return destination.data();
}

char* SafeStrcat(std::span<char> destination, std::string_view text) {
  if (!destination.empty()) {
    const auto end = std::find(destination.begin(), destination.end() - 1, '\0');
    SafeStrncpy({end, destination.end()}, text);
  }
  return destination.data();
}

int SafeSnprintf(std::span<char> destination, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const int length = SafeVsnprintf(destination, format, arguments);
  va_end(arguments);
  return length;
}

int SafeVsnprintf(std::span<char> destination, const char* format, va_list arguments) {
  if (destination.empty()) return -1;
  const int length = std::vsnprintf(destination.data(), destination.size(), format, arguments);
  destination.back() = '\0';
  return std::cmp_less(length, destination.size()) ? length : -1;
}

}  // namespace common
