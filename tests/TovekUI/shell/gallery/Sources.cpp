/*
 * Reads files of the source tree as plain text and gathers names from them into sets that ignore
 * letter case. The finders share two helpers: one lists files by folder and ending, the other cuts
 * lines at their double quotes, so that odd indices hold what stood between quotes. The results
 * are not cached, so a second call reads the files again.
 */
#include "tests/TovekUI/shell/gallery/Sources.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "tests/support/PrivateHome.h"

namespace test {

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = TOVEK_SOURCE_DIR;

// Compares an ending with the tail of the whole path, letter case included, so "_english.txt"
// works as well as ".res". The order of the files is unspecified, which the sets built from them
// hide.
std::vector<fs::path> FindFiles(std::string_view folder,
                                std::initializer_list<std::string_view> endings) {
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kRoot / folder)) {
    const fs::path& file = entry.path();
    const auto fits = [&](std::string_view ending) { return file.native().ends_with(ending); };
    if (std::ranges::any_of(endings, fits)) files.push_back(file);
  }
  return files;
}

// Calls `use` with each line that is no comment, split at its double quotes.
void ForEachLine(const fs::path& file, const auto& use) {
  // Has to outlive the loop, as the pieces are views; a callback that keeps one copies it into a
  // std::string.
  const std::string content = ReadFile(file);
  for (std::string_view line : text::Split(content, '\n')) {
    if (!text::Trim(line).starts_with("//")) use(text::Split(line, '"'));
  }
}

}  // namespace

Names FindLayoutFiles() {
  Names layouts;
  for (const fs::path& file : FindFiles("content", {".res"}))
    layouts.insert(file.lexically_relative(kRoot / "content"));
  // Not counted as a layout; the test of the layouts that the code names leaves out the same path.
  layouts.erase("Resource/PellinScheme.res");
  return layouts;
}

Names FindLayoutCommands() {
  Names commands;
  for (const fs::path& file : FindFiles("content", {".res"})) {
    ForEachLine(file, [&](const std::vector<std::string_view>& pieces) {
      // `"command" "Close"` splits into five pieces with the key at 1 and the value at 3, hence
      // the step of two and the bound on i + 2.
      for (std::size_t i = 1; i + 2 < pieces.size(); i += 2) {
        if (text::EqualsNoCase(pieces[i], "command")) commands.emplace(pieces[i + 2]);
      }
    });
  }
  return commands;
}

Names FindQuotedTexts(std::initializer_list<std::string_view> folders,
                      std::initializer_list<std::string_view> extensions) {
  Names quoted;
  for (std::string_view folder : folders) {
    for (const fs::path& file : FindFiles(folder, extensions)) {
      ForEachLine(file, [&](const std::vector<std::string_view>& pieces) {
        for (std::size_t i = 1; i < pieces.size(); i += 2)
          quoted.emplace(pieces[i]);
      });
    }
  }
  return quoted;
}

Names FindStringLiterals() {
  return FindQuotedTexts({"TovekUI", "skarl2", "host"}, {".cpp", ".h"});
}

Names FindEnglishTokens() {
  Names tokens;
  for (const fs::path& file : FindFiles("content", {"_english.txt"})) {
    ForEachLine(file, [&](const std::vector<std::string_view>& pieces) {
      // A key with a value gives at least four pieces; a lone `"Tokens"` gives three and is
      // skipped.
      if (pieces.size() > 3 && pieces[1] != "Language") tokens.emplace(pieces[1]);
    });
  }
  return tokens;
}

// Takes `names` by value, so the caller's set stays as it was.
Names Without(Names names, const Names& known) {
  std::erase_if(names, [&](const std::string& name) { return known.contains(name); });
  return names;
}

}  // namespace test
