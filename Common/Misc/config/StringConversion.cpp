#include "Common/Misc/config/StringConversion.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>

#include "Common/Inc/Exceptions.h"
#include "Common/Misc/config/GetTokens.h"
#include "Interfaces/Text.h"

namespace common {
namespace {

constexpr std::size_t kShortestPlainName = 3;
constexpr std::size_t kShortestEmailAddress = 5;

struct Decimal {
  bool isNegative = false;
  bool isWholeText = false;  // There was a digit, and nothing after the last one.
  bool overflows = false;
  std::uint32_t magnitude = 0;
};

Decimal ReadDecimal(std::string_view text) {
  SkipCharacters(text, " \t\n\v\f\r");
  Decimal number{.isNegative = text.starts_with('-')};
  if (number.isNegative || text.starts_with('+')) text.remove_prefix(1);

  const char* end = text.data() + text.size();
  const auto [rest, error] = std::from_chars(text.data(), end, number.magnitude);
  number.isWholeText = error != std::errc::invalid_argument && rest == end;
  number.overflows = error == std::errc::result_out_of_range;
  if (number.overflows) number.magnitude = std::numeric_limits<std::uint32_t>::max();
  return number;
}

Decimal ReadWholeDecimal(std::string_view text, const char* kind) {
  const Decimal number = ReadDecimal(text);
  if (!number.isWholeText) {
    throw CRuntimeError::Format("Bad number string: '%s' is not a %s number",
                                std::string(text).c_str(), kind);
  }
  return number;
}

std::uint32_t ToUnsigned(const Decimal& number) {
  return number.isNegative && !number.overflows ? -number.magnitude : number.magnitude;
}

bool HasOnlyLettersDigitsAnd(std::string_view text, std::string_view others) {
  return std::ranges::all_of(
      text, [others](char c) { return text::IsLetterOrDigit(c) || others.find(c) != others.npos; });
}

bool IsFollowedByLetterOrDigit(std::string_view text, std::size_t position) {
  return position < text.size() - 1 && text::IsLetterOrDigit(text[position + 1]);
}

}  // namespace

std::uint32_t StringToUnsigned(std::string_view text) {
  return ToUnsigned(ReadWholeDecimal(text, "unsigned"));
}

std::int32_t StringToSigned(std::string_view text) {
  using Limits = std::numeric_limits<std::int32_t>;
  const Decimal number = ReadWholeDecimal(text, "signed");
  const std::int64_t magnitude = number.magnitude;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      number.isNegative ? -magnitude : magnitude, Limits::min(), Limits::max()));
}

std::uint32_t LeadingUnsigned(std::string_view text) {
  return ToUnsigned(ReadDecimal(text));
}

bool HasBackslashOrPercent(std::string_view text) {
  return text.find_first_of("\\%") != text.npos;
}

bool IsPlainName(std::string_view text) {
  return text.size() >= kShortestPlainName && HasOnlyLettersDigitsAnd(text, "_");
}

bool IsWellFormedEmailAddress(std::string_view text) {
  const std::size_t at = text.find('@');
  return text.size() >= kShortestEmailAddress && HasOnlyLettersDigitsAnd(text, "-.@_") &&
         text::IsLetterOrDigit(text.front()) && IsFollowedByLetterOrDigit(text, at) &&
         IsFollowedByLetterOrDigit(text, text.find('.', at));
}

}  // namespace common
