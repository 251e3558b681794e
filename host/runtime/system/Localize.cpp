#include "host/runtime/system/Localize.h"

#include <algorithm>

#include "Interfaces/filesystem/IFileSystem.h"
#include "host/os/files/Paths.h"
#include "host/runtime/core/Journal.h"
#include "host/runtime/system/System.h"

namespace skarl2::runtime {

namespace {

constexpr std::string_view kLanguageValue = R"(HKEY_CURRENT_USER\Software\Quarn\Tovek\Language)";
constexpr std::string_view kLanguagePlace = "%language%";
constexpr char kBaseLanguage[] = "english";

std::string_view WithoutHash(std::string_view token) {
  return token.starts_with('#') ? token.substr(1) : token;
}

// Unlike other key/value files, these hold whole paragraphs, and a translator's editor may begin
// them with a byte-order mark.
bool MergeLanguageFile(IFileSystem& fileSystem, std::string_view path, KeyValues& texts) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  std::optional<std::string> content = fileSystem.ReadFile(path);
  if (!content) return false;
  if (content->starts_with(kByteOrderMark)) content->erase(0, kByteOrderMark.size());
  texts.LoadFromText(*content, /*maxTokenBytes=*/content->size());
  return true;
}

bool IsNameCharacter(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
         c == u'_';
}

// Copies a format, offering `fill` the text after each "%". It appends what the place stands for
// and answers how many characters it has used, or 0 when there is no place.
template <typename Fill>
std::u16string FillPlaces(std::u16string_view format, Fill fill) {
  std::u16string result;
  while (!format.empty()) {
    const char16_t character = format.front();
    format.remove_prefix(1);
    const std::size_t used = character == u'%' ? fill(format, result) : 0;
    if (used == 0) result += character;
    format.remove_prefix(used);
  }
  return result;
}

}  // namespace

bool Localize::AddFile(IFileSystem& fileSystem, std::string_view path) {
  if (!Load(fileSystem, path)) return false;
  if (std::ranges::find(paths_, path) == paths_.end()) paths_.emplace_back(path);
  return true;
}

void Localize::ReloadFiles(IFileSystem& fileSystem) {
  for (const std::string& path : paths_)
    Load(fileSystem, path);
}

void Localize::AddString(std::string_view token, std::u16string_view value) {
  const std::string_view name = WithoutHash(token);
  auto found = indexes_.find(name);
  if (found == indexes_.end()) {
    const auto index = static_cast<StringIndex>(entries_.size());
    found = indexes_.emplace(entries_.emplace_back(Entry{std::string(name), {}}).name, index).first;
  }
  entries_[static_cast<std::size_t>(found->second)].value = value;
}

std::optional<std::u16string_view> Localize::FindToken(std::string_view token) const {
  const Entry* entry = Find(FindIndex(token));
  return entry ? std::optional<std::u16string_view>(entry->value) : std::nullopt;
}

StringIndex Localize::FindIndex(std::string_view token) const {
  const auto found = indexes_.find(WithoutHash(token));
  if (found != indexes_.end()) return found->second;
  journal_.NoteMissing(token);
  return StringIndex::kNone;
}

std::string_view Localize::GetNameByIndex(StringIndex index) const {
  const Entry* entry = Find(index);
  return entry ? entry->name : std::string_view();
}

std::u16string_view Localize::GetValueByIndex(StringIndex index) const {
  const Entry* entry = Find(index);
  return entry ? entry->value : std::u16string_view();
}

std::u16string Localize::ConstructString(
    std::u16string_view format, std::initializer_list<std::u16string_view> arguments) const {
  return FillPlaces(format, [&](std::u16string_view rest, std::u16string& result) -> std::size_t {
    if (rest.size() < 2 || rest[0] != u's' || rest[1] < u'1' || rest[1] > u'9') return 0;
    const std::size_t position = rest[1] - u'1';
    if (position < arguments.size()) result += arguments.begin()[position];
    return 2;
  });
}

std::u16string Localize::ConstructStringWithVariables(StringIndex format,
                                                      const KeyValues& variables) const {
  return FillPlaces(GetValueByIndex(format),
                    [&](std::u16string_view rest, std::u16string& result) -> std::size_t {
                      const std::u16string_view name(
                          rest.begin(), std::ranges::find_if_not(rest, IsNameCharacter));
                      if (name.empty() || !rest.substr(name.size()).starts_with(u'%')) return 0;
                      result += variables.PeekWString(text::ToNarrow(name));
                      return name.size() + 1;
                    });
}

bool Localize::Load(IFileSystem& fileSystem, std::string_view path) {
  KeyValues file("lang");  // Loads merge, so a translation overrides the texts that it has.
  const auto load = [&](std::string_view language) {
    return MergeLanguageFile(fileSystem, text::ReplaceAll(path, kLanguagePlace, language), file);
  };
  bool loaded = load(kBaseLanguage);
  const auto language = system_.GetRegistryString(kLanguageValue).value_or(kBaseLanguage);
  if (!text::EqualsNoCase(language, kBaseLanguage) && os::IsPlainName(language))
    loaded = load(language) || loaded;
  for (const KeyValues& token : file.FindKey("Tokens", true)->SubKeys())
    AddString(token.GetName(), token.PeekWString());
  return loaded;
}

const Localize::Entry* Localize::Find(StringIndex index) const {
  const auto position = static_cast<std::size_t>(index);
  return position < entries_.size() ? &entries_[position] : nullptr;
}

}  // namespace skarl2::runtime
