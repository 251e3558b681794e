#include "TovekUI/shared/Formats.h"

#include <cstdlib>

#include "Interfaces/Text.h"

std::string FormatCents(std::int64_t cents) {
  constexpr int kCentsPerUnit = 100;
  const std::lldiv_t parts = std::lldiv(std::abs(cents), kCentsPerUnit);
  return text::Format("%s%lld.%02lld", cents < 0 ? "-" : "", parts.quot, parts.rem);
}

std::string FormatPrice(std::int64_t cents) {
  return '$' + FormatCents(cents);
}

std::string FormatMegabytes(std::int64_t megabytes) {
  return std::to_string(megabytes) + " MB";
}
