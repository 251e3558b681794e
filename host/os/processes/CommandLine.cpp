#include "host/os/processes/CommandLine.h"

#include <algorithm>
#include <utility>

#include "Interfaces/Text.h"

namespace os {

namespace {

constexpr std::string_view kQuoteCode = "%22";
constexpr std::string_view kPercentCode = "%25";

std::vector<std::string>& Arguments() {
  static std::vector<std::string> arguments;
  return arguments;
}

// The arguments from the switch on; empty when it is not there.
std::span<const std::string> FromSwitch(std::string_view name) {
  const std::span<const std::string> all = Arguments();
  const auto isSwitch = [&](const std::string& word) { return text::EqualsNoCase(word, name); };
  return {std::find_if(all.begin() + (all.empty() ? 0 : 1), all.end(), isSwitch), all.end()};
}

// A double quote, and a percent sign that would otherwise start a code, become codes.
std::string EncodeWord(std::string_view word) {
  std::string encoded;
  for (; !word.empty(); word.remove_prefix(1)) {
    if (word.front() == '"') {
      encoded += kQuoteCode;
    } else if (word.starts_with(kQuoteCode) || word.starts_with(kPercentCode)) {
      encoded += kPercentCode;
    } else {
      encoded += word.front();
    }
  }
  return encoded;
}

bool NeedsQuotes(std::string_view word) {
  const auto splitsTokens = [](unsigned char c) {
    return c <= ' ' || c > '~' || std::string_view("{}()':").find(c) != std::string_view::npos;
  };
  return word.empty() || word.starts_with("//") || word.starts_with("/*") ||
         std::ranges::any_of(word, splitsTokens);
}

}  // namespace

const std::vector<std::string>& GetArguments() {
  return Arguments();
}

void SetArguments(std::vector<std::string> arguments) {
  Arguments() = std::move(arguments);
}

bool HasSwitch(std::string_view name) {
  return !FromSwitch(name).empty();
}

std::optional<std::string> GetSwitchValue(std::string_view name) {
  const std::span<const std::string> values = GetSwitchValues(name, 1);
  if (values.empty()) return std::nullopt;
  return values.front();
}

std::span<const std::string> GetSwitchValues(std::string_view name, std::size_t count) {
  const std::span<const std::string> words = FromSwitch(name);
  return words.empty() ? words : words.subspan(1, std::min(count, words.size() - 1));
}

std::vector<std::string> WithoutSwitch(std::span<const std::string> words, std::string_view name,
                                       std::size_t valueCount) {
  std::vector<std::string> kept;
  for (std::size_t index = 0; index < words.size(); ++index) {
    if (text::EqualsNoCase(words[index], name)) {
      index += valueCount;
    } else {
      kept.push_back(words[index]);
    }
  }
  return kept;
}

std::string GetCommandLine() {
  return JoinCommandLine(Arguments());
}

std::string JoinCommandLine(std::span<const std::string> arguments) {
  std::string line;
  for (const std::string& argument : arguments) {
    const std::string word = EncodeWord(argument);
    if (!line.empty()) line += ' ';
    line += NeedsQuotes(word) ? '"' + word + '"' : word;
  }
  return line;
}

std::vector<std::string> SplitCommandLine(std::string_view line) {
  std::vector<std::string> words;
  bool inWord = false;
  bool inQuotes = false;
  for (const char c : line) {
    if (!inQuotes && static_cast<unsigned char>(c) <= ' ') {
      inWord = false;
      continue;
    }
    if (!std::exchange(inWord, true)) words.emplace_back();
    if (c == '"') {
      inQuotes = !inQuotes;
    } else {
      words.back() += c;
    }
  }
  for (std::string& word : words)
    word = DecodeWord(word);
  return words;
}

std::string DecodeWord(std::string_view word) {
  std::string decoded;
  while (!word.empty()) {
    if (word.starts_with(kQuoteCode)) {
      decoded += '"';
      word.remove_prefix(kQuoteCode.size());
    } else if (word.starts_with(kPercentCode)) {
      decoded += '%';
      word.remove_prefix(kPercentCode.size());
    } else {
      decoded += word.front();
      word.remove_prefix(1);
    }
  }
  return decoded;
}

}  // namespace os
