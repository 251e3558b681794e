#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Interfaces/Text.h"

// Texts in the buffers and fixed fields of the engine's interface.
namespace engine {

// Cuts the text to fit with its terminator, and answers the length written.
inline uint32_t WriteText(char* buffer, std::size_t size, std::string_view value) {
  if (size == 0) return 0;
  const std::string_view fitting = text::Truncate(value, size - 1);
  *std::ranges::copy(fitting, buffer).out = '\0';
  return static_cast<uint32_t>(fitting.size());
}

template <std::size_t size>
void WriteField(char (&field)[size], std::string_view value) {
  WriteText(field, size, value);
}

template <std::size_t size>
std::string_view ReadField(const char (&field)[size]) {
  return {field, std::find(field, field + size, '\0')};
}

}  // namespace engine
