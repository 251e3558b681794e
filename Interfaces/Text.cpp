#include "Interfaces/Text.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdio>

namespace text {

namespace {

constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kHighSurrogates = 0xD800;
constexpr char32_t kLowSurrogates = 0xDC00;
constexpr char32_t kSurrogatesEnd = 0xE000;
constexpr char32_t kSupplementary = 0x10000;
constexpr char32_t kLastCharacter = 0x10FFFF;
constexpr int kSurrogateBits = 10;

// By the number of continuation bytes: the marks of the lead byte, and the least character.
constexpr unsigned char kLeadMarks[] = {0x00, 0xC0, 0xE0, 0xF0, 0xF8};
constexpr char32_t kLeastCharacter[] = {0, 0x80, 0x800, kSupplementary};
constexpr int kMaxContinuations = 3;
constexpr int kContinuationBits = 6;
constexpr unsigned char kContinuationMark = 0x80;
constexpr unsigned char kContinuationMask = 0x3F;

bool IsContinuation(char byte) {
  return (static_cast<unsigned char>(byte) & ~kContinuationMask) == kContinuationMark;
}

bool IsSurrogate(char32_t c) {
  return c >= kHighSurrogates && c < kSurrogatesEnd;
}

char32_t TakeCharacter(std::string_view& narrow) {
  const auto lead = static_cast<unsigned char>(narrow.front());
  narrow.remove_prefix(1);
  if (lead < kContinuationMark) return lead;

  int continuations = 0;
  while (continuations <= kMaxContinuations && lead >= kLeadMarks[continuations + 1]) {
    ++continuations;
  }
  if (continuations == 0 || continuations > kMaxContinuations) return kReplacement;

  char32_t c = lead - kLeadMarks[continuations];
  for (int i = 0; i < continuations; ++i) {
    if (narrow.empty() || !IsContinuation(narrow.front())) return kReplacement;
    c = c << kContinuationBits | (narrow.front() & kContinuationMask);
    narrow.remove_prefix(1);
  }
  const bool valid = c >= kLeastCharacter[continuations] && c <= kLastCharacter && !IsSurrogate(c);
  return valid ? c : kReplacement;
}

char32_t TakeCharacter(std::u16string_view& wide) {
  const char32_t first = wide.front();
  wide.remove_prefix(1);
  if (!IsSurrogate(first)) return first;
  const char32_t second = wide.empty() ? 0 : wide.front();
  if (first >= kLowSurrogates || second < kLowSurrogates || !IsSurrogate(second)) {
    return kReplacement;
  }
  wide.remove_prefix(1);
  return kSupplementary + ((first - kHighSurrogates) << kSurrogateBits) + (second - kLowSurrogates);
}

// The text from where its number would start, in the form that `from_chars` takes.
std::string_view NumberIn(std::string_view narrow) {
  narrow = Trim(narrow);
  if (narrow.starts_with('+') && !narrow.starts_with("+-")) narrow.remove_prefix(1);
  return narrow;
}

}  // namespace

std::u16string ToWide(std::string_view narrow) {
  std::u16string wide;
  wide.reserve(narrow.size());
  while (!narrow.empty()) {
    // A run of plain ASCII, as most text is, needs no decoding.
    const auto ascii = std::ranges::find_if(narrow, [](char c) { return (c & 0x80) != 0; });
    const std::size_t done = wide.size();
    wide.resize(done + static_cast<std::size_t>(ascii - narrow.begin()));
    std::copy(narrow.begin(), ascii, wide.begin() + static_cast<std::ptrdiff_t>(done));
    narrow.remove_prefix(static_cast<std::size_t>(ascii - narrow.begin()));
    if (narrow.empty()) break;
    const char32_t c = TakeCharacter(narrow);
    if (c < kSupplementary) {
      wide += static_cast<char16_t>(c);
    } else {
      wide += static_cast<char16_t>(kHighSurrogates + ((c - kSupplementary) >> kSurrogateBits));
      wide += static_cast<char16_t>(kLowSurrogates + c % (1 << kSurrogateBits));
    }
  }
  return wide;
}

std::string ToNarrow(std::u16string_view wide) {
  std::string narrow;
  narrow.reserve(wide.size());
  while (!wide.empty()) {
    const char32_t c = TakeCharacter(wide);
    int rest = kMaxContinuations;
    while (c < kLeastCharacter[rest])
      --rest;
    narrow += static_cast<char>(kLeadMarks[rest] | c >> rest * kContinuationBits);
    while (rest-- > 0) {
      const char32_t bits = c >> rest * kContinuationBits & kContinuationMask;
      narrow += static_cast<char>(kContinuationMark | bits);
    }
  }
  return narrow;
}

std::size_t CountCharacters(std::string_view narrow) {
  return narrow.size() - std::count_if(narrow.begin(), narrow.end(), IsContinuation);
}

std::string_view Truncate(std::string_view narrow, std::size_t maxBytes) {
  if (narrow.size() <= maxBytes) return narrow;
  while (maxBytes > 0 && IsContinuation(narrow[maxBytes]))
    --maxBytes;
  return narrow.substr(0, maxBytes);
}

std::string ToLower(std::string_view narrow) {
  std::string lower(narrow);
  for (char& c : lower)
    c = ToLower(c);
  return lower;
}

int CompareNoCase(std::string_view a, std::string_view b) {
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    const int difference =
        static_cast<unsigned char>(ToLower(a[i])) - static_cast<unsigned char>(ToLower(b[i]));
    if (difference != 0) return difference;
  }
  return (a.size() > b.size()) - (a.size() < b.size());
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  // Letter by letter, where most letters are alike as they stand.
  return std::ranges::equal(a, b,
                            [](char x, char y) { return x == y || ToLower(x) == ToLower(y); });
}

bool StartsWithNoCase(std::string_view narrow, std::string_view prefix) {
  return EqualsNoCase(narrow.substr(0, prefix.size()), prefix);
}

bool EndsWithNoCase(std::string_view narrow, std::string_view suffix) {
  return narrow.size() >= suffix.size() &&
         EqualsNoCase(narrow.substr(narrow.size() - suffix.size()), suffix);
}

std::string_view Trim(std::string_view narrow) {
  const std::size_t first = narrow.find_first_not_of(kWhiteSpace);
  if (first == std::string_view::npos) return {};
  return narrow.substr(first, narrow.find_last_not_of(kWhiteSpace) - first + 1);
}

std::vector<std::string_view> Split(std::string_view narrow, char separator) {
  std::vector<std::string_view> pieces;
  for (std::size_t end; (end = narrow.find(separator)) != std::string_view::npos;) {
    pieces.push_back(narrow.substr(0, end));
    narrow.remove_prefix(end + 1);
  }
  pieces.push_back(narrow);
  return pieces;
}

std::string ReplaceAll(std::string_view narrow, std::string_view from, std::string_view to) {
  std::string result;
  for (std::size_t at; !from.empty() && (at = narrow.find(from)) != std::string_view::npos;) {
    result.append(narrow.substr(0, at)).append(to);
    narrow.remove_prefix(at + from.size());
  }
  return result.append(narrow);
}

int ParseInt(std::string_view narrow) {
  const std::string_view number = NumberIn(narrow);
  int value = 0;
  if (std::from_chars(number.begin(), number.end(), value).ec == std::errc::result_out_of_range) {
    return number.starts_with('-') ? INT_MIN : INT_MAX;
  }
  return value;
}

double ParseDouble(std::string_view narrow) {
  const std::string_view number = NumberIn(narrow);
  double value = 0;
  std::from_chars(number.begin(), number.end(), value);
  return value;
}

std::string Format(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  std::string result = FormatList(format, arguments);
  va_end(arguments);
  return result;
}

std::string FormatList(const char* format, va_list arguments) {
  char* formatted = nullptr;
  const int length = vasprintf(&formatted, format, arguments);
  if (length < 0) return {};
  std::string result(formatted, length);
  std::free(formatted);
  return result;
}

}  // namespace text
