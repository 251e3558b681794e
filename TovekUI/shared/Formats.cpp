#include "TovekUI/shared/Formats.h"

#include <cstdlib>

#include "Interfaces/Text.h"
#include "skarl2/controls/core/Toolkit.h"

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

std::u16string FormatBitRate(std::int64_t bytesPerSecond) {
  constexpr double kKilobit = 1e3;
  constexpr double kMegabit = 1e6;
  const auto withUnit = [](double amount, int decimals, std::string_view unit) {
    return text::ToWide(text::Format("%.*f ", decimals, amount)) + skarl2::Localize(unit);
  };
  const double bits = static_cast<double>(bytesPerSecond) * kBitsPerByte;
  if (bits > kMegabit) return withUnit(bits / kMegabit, 1, "#TovekUI_Mb_s");
  if (bits > kKilobit) return withUnit(bits / kKilobit, 1, "#TovekUI_kb_s");
  return withUnit(bits, 0, "#TovekUI_b_s");
}
