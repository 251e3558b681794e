#include "host/engine/CatalogueText.h"

#include <algorithm>
#include <optional>

#include "Interfaces/Text.h"
#include "skarl2/controls/data/CharacterSet.h"
#include "skarl2/controls/data/KeyValues.h"

namespace engine {

namespace {

using skarl2::KeyValues;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Up to this many names are compared with each other; more are sorted first.
constexpr std::size_t kFewKeys = 16;

// Reads tokens as the toolkit's reader does, and gives up wherever its rules reach beyond the
// plain form.
class PlainReader {
 public:
  explicit PlainReader(std::string_view text) : rest_(text.substr(0, text.find('\0'))) {
    if (rest_.starts_with(kByteOrderMark)) rest_.remove_prefix(kByteOrderMark.size());
  }

  bool Read(std::vector<TextKey>& keys) {
    if (!ReadQuoted() || !ReadOpener()) return false;
    for (;;) {
      if (!SkipBlanks()) return false;
      if (IsBareBrace('}')) return true;
      const std::optional<std::string_view> name = ReadQuoted();
      if (!name || name->empty() || name->find('/') != std::string_view::npos || IsBrace(*name))
        return false;
      const std::optional<std::string_view> value = ReadQuoted();
      if (!value || IsBrace(*value)) return false;
      keys.push_back({*name, *value});
    }
  }

 private:
  static bool IsBrace(std::string_view token) { return token == "{" || token == "}"; }

  // False at a '/' that begins no comment, which the toolkit's reader may take into a token.
  bool SkipBlanks() {
    while (!rest_.empty()) {
      if (skarl2::kWhiteSpace.Contains(rest_.front())) {
        rest_.remove_prefix(1);
      } else if (rest_.starts_with("//")) {
        rest_.remove_prefix(std::min(rest_.find('\n'), rest_.size()));
      } else {
        return rest_.front() != '/';
      }
    }
    return true;
  }

  // A brace alone as a bare word, which ends at white space or with the text.
  bool IsBareBrace(char brace) {
    if (rest_.empty() || rest_.front() != brace) return false;
    if (rest_.size() > 1 && !skarl2::kWhiteSpace.Contains(rest_[1])) return false;
    rest_.remove_prefix(std::min<std::size_t>(2, rest_.size()));
    return true;
  }

  // A section opens with a bare brace or with any token that begins with one.
  bool ReadOpener() {
    if (!SkipBlanks()) return false;
    if (IsBareBrace('{')) return true;
    const std::optional<std::string_view> token = ReadQuoted();
    return token && token->starts_with('{');
  }

  // A token in quotes without escapes, cut as the toolkit's reader cuts it.
  std::optional<std::string_view> ReadQuoted() {
    if (!SkipBlanks() || rest_.empty() || rest_.front() != '"') return std::nullopt;
    const std::size_t end = rest_.find('"', 1);
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view token = rest_.substr(1, end - 1);
    if (token.find('\\') != std::string_view::npos) return std::nullopt;
    rest_.remove_prefix(end + 1);
    return text::Truncate(token, KeyValues::kMaxTokenBytes);
  }

  std::string_view rest_;
};

bool HasNameTwice(const std::vector<TextKey>& keys) {
  if (keys.size() <= kFewKeys) {
    for (auto key = keys.begin(); key != keys.end(); ++key) {
      for (auto other = keys.begin(); other != key; ++other) {
        if (text::EqualsNoCase(key->name, other->name)) return true;
      }
    }
    return false;
  }
  std::vector<std::string_view> names;
  names.reserve(keys.size());
  for (const TextKey& key : keys) {
    names.push_back(key.name);
  }
  std::ranges::sort(names, text::LessNoCase());
  return std::ranges::adjacent_find(names, text::EqualsNoCase) != names.end();
}

}  // namespace

bool ReadPlainKeys(std::string_view text, std::vector<TextKey>& keys) {
  keys.clear();
  if (PlainReader(text).Read(keys) && !HasNameTwice(keys)) return true;
  keys.clear();
  return false;
}

void ListKeys(const KeyValues& section, std::vector<TextKey>& keys) {
  keys.clear();
  for (const KeyValues& key : section.SubKeys()) {
    const std::optional<std::string_view> value = key.ViewString();
    keys.push_back({key.GetName(), value.value_or(std::string_view()), value.has_value()});
  }
}

}  // namespace engine
