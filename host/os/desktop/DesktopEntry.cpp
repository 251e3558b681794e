#include "host/os/desktop/DesktopEntry.h"

#include <climits>
#include <vector>

#include "Interfaces/Text.h"
#include "host/os/files/Files.h"
#include "host/os/files/Folders.h"
#include "host/os/files/Paths.h"
#include "host/os/processes/CommandLine.h"
#include "host/os/system/LastError.h"

namespace os {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kGroup = "[Desktop Entry]";
constexpr std::string_view kSchemePrefix = "x-scheme-handler/";
constexpr std::string_view kRunKey =
    "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// A value's special characters, and the letters that stand for them after a backslash.
constexpr std::string_view kEscaped = "\\\n\r\t ";
constexpr std::string_view kEscapeLetters = "\\nrts";

std::string EscapeValue(std::string_view value) {
  std::string escaped;
  for (const char c : value) {
    const std::size_t index = kEscaped.find(c);
    const bool plain = index == std::string_view::npos || (c == ' ' && !escaped.empty());
    escaped += plain ? std::string{c} : std::string{'\\', kEscapeLetters[index]};
  }
  return escaped;
}

std::string UnescapeValue(std::string_view value) {
  std::string plain;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const bool isEscape = value[i] == '\\' && i + 1 < value.size() &&
                          kEscapeLetters.find(value[i + 1]) != std::string_view::npos;
    plain += isEscape ? kEscaped[kEscapeLetters.find(value[++i])] : value[i];
  }
  return plain;
}

std::string QuoteExecWord(std::string_view word) {
  std::string quoted;
  for (const char c : word) {
    if (c == '%') quoted += '%';
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    quoted += c;
  }
  const bool plain =
      !word.empty() && word.find_first_of(" \t\r\n\"'\\><~|&;$*?#()`") == std::string_view::npos;
  return plain ? quoted : '"' + quoted + '"';
}

// Leaves out field codes such as "%u".
std::vector<std::string> SplitExec(std::string_view exec) {
  std::vector<std::string> words;
  std::optional<std::string> word;
  const auto finishWord = [&] {
    if (word) words.push_back(*word);
    word.reset();
  };
  bool inQuotes = false;
  for (std::size_t i = 0; i < exec.size(); ++i) {
    const bool hasNext = i + 1 < exec.size();
    if (exec[i] == ' ' && !inQuotes) {
      finishWord();
      continue;
    }
    if (exec[i] == '%' && hasNext && exec[++i] != '%') continue;
    if (!word) word.emplace();
    if (exec[i] == '"') {
      inQuotes = !inQuotes;
    } else {
      *word += exec[exec[i] == '\\' && hasNext ? ++i : i];
    }
  }
  finishWord();
  return words;
}

void SetCommand(DesktopEntry& entry, std::span<const std::string> words) {
  if (words.empty()) return;
  entry.target = words.front();
  entry.arguments = JoinCommandLine(words.subspan(1));
}

std::string Describe(const DesktopEntry& entry) {
  std::string exec = QuoteExecWord(entry.target);
  for (const std::string& word : SplitCommandLine(entry.arguments))
    exec += ' ' + QuoteExecWord(word);
  if (!entry.urlScheme.empty()) exec += " %u";

  std::string content = std::string(kGroup) + "\nType=Application\n";
  const auto add = [&](std::string_view key, std::string_view value) {
    if (!value.empty()) content.append(key).append("=").append(EscapeValue(value)).append("\n");
  };
  add("Name", entry.name);
  add("Exec", exec);
  add("Path", entry.workingDirectory);
  add("Icon", entry.icon);
  if (!entry.urlScheme.empty()) add("MimeType", std::string(kSchemePrefix) + entry.urlScheme + ';');
  return content;
}

// The scheme of a key "HKEY_CLASSES_ROOT\<scheme>\Shell\Open\Command".
std::optional<std::string> SchemeOfCommandKey(std::string_view key) {
  const std::vector<std::string_view> names = text::Split(key, '\\');
  if (!MatchesWildcard(key, "HKEY_CLASSES_ROOT\\*\\Shell\\Open\\Command")) return std::nullopt;
  return text::ToLower(names[1]);
}

// Makes the entry the scheme's handler, unless the user has chosen one.
void OfferAsHandler(std::string_view scheme, const fs::path& entryFile) {
  constexpr std::string_view kDefaults = "[Default Applications]\n";
  const fs::path file = ConfigHome() / "mimeapps.list";
  const std::string setting = std::string(kSchemePrefix).append(scheme) + '=';
  const std::optional<std::string> present = ReadFile(file);
  // A list that cannot be read would be lost.
  if (!present && GetLastError() != kErrorFileNotFound) return;
  std::string list = present.value_or("");
  if (list.find(setting) != std::string::npos) return;
  if (list.find(kDefaults) == std::string::npos) list.append(list.empty() ? "" : "\n") += kDefaults;
  list.insert(list.find(kDefaults) + kDefaults.size(),
              setting + entryFile.filename().native() + '\n');
  std::error_code ignored;
  ReplaceFile(fs::weakly_canonical(file, ignored), list);
}

}  // namespace

fs::path ShortcutFile(std::string_view path) {
  constexpr std::string_view kForeignEnding = ".lnk";
  if (!text::EndsWithNoCase(path, kForeignEnding)) return ResolvePath(path);
  path.remove_suffix(kForeignEnding.size());
  // A long name in letters of several bytes would make a file name longer than the system allows.
  const std::size_t slash = path.find_last_of("/\\");
  const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
  const std::string_view name =
      text::Truncate(path.substr(nameStart), NAME_MAX - kShortcutExtension.size());
  return ResolvePath(
      std::string(path.substr(0, nameStart)).append(name).append(kShortcutExtension));
}

bool WriteDesktopEntry(const fs::path& file, const DesktopEntry& entry) {
  const std::string content = Describe(entry);
  // Desktops start only those shortcuts that are marked as programs.
  return ReadFile(file) == content || ReplaceFile(file, content, FileMode::kExecutable);
}

std::optional<DesktopEntry> ReadDesktopEntry(const fs::path& file) {
  const std::string content = ReadFile(file).value_or("");
  DesktopEntry entry;
  bool inGroup = false;
  for (std::string_view line : text::Split(content, '\n')) {
    if (line.starts_with('[')) inGroup = text::Trim(line) == kGroup;
    const std::size_t equals = line.find('=');
    if (!inGroup || equals == std::string_view::npos) continue;
    const std::string_view key = text::Trim(line.substr(0, equals));
    const std::string value = UnescapeValue(text::Trim(line.substr(equals + 1)));
    if (key == "Name") entry.name = value;
    if (key == "Exec") SetCommand(entry, SplitExec(value));
    if (key == "Path") entry.workingDirectory = value;
    if (key == "Icon") entry.icon = value;
    if (key == "MimeType" && value.starts_with(kSchemePrefix))
      entry.urlScheme = text::Split(value.substr(kSchemePrefix.size()), ';').front();
  }
  if (entry.target.empty()) return std::nullopt;
  return entry;
}

void MirrorRegistryValue(std::string_view key, std::string_view name, std::string_view command) {
  const std::optional<std::string> scheme = name.empty() ? SchemeOfCommandKey(key) : std::nullopt;
  const std::string fileName = scheme.value_or(text::ToLower(name));
  if ((!scheme && !text::EqualsNoCase(key, kRunKey)) || !IsPlainName(fileName)) return;

  const fs::path folder = scheme ? DataHome() / "applications" : ConfigHome() / "autostart";
  const fs::path file = folder / (fileName + std::string(kShortcutExtension));
  std::vector<std::string> words = SplitCommandLine(command);
  std::erase(words, "%1");
  if (words.empty()) {
    std::error_code ignored;
    fs::remove(file, ignored);
    return;
  }
  DesktopEntry entry{.name = "Tovek",
                     .icon = ClientFolder() / "Resource/icon_tovek.svg",
                     .urlScheme = scheme.value_or("")};
  words.front() = ResolvePath(words.front()).native();
  SetCommand(entry, words);
  if (WriteDesktopEntry(file, entry) && scheme) OfferAsHandler(*scheme, file);
}

}  // namespace os
