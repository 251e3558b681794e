#include "TovekUI/games/library/Mods.h"

#include <optional>

#include "Interfaces/Text.h"
#include "Interfaces/filesystem/IFileSystem.h"
#include "TovekUI/document/TovekDoc.h"
#include "TovekUI/shared/SafeNames.h"
#include "skarl2/controls/core/Toolkit.h"

namespace {

// From the first line of the form: game "Title"
std::optional<std::string> ParseTitle(std::string_view description) {
  for (const std::string_view line : text::Split(description, '\n')) {
    if (!text::StartsWithNoCase(line, "game ")) continue;
    const std::vector<std::string_view> pieces = text::Split(line, '"');
    const bool hasTwoQuotes = pieces.size() > 2;
    if (!hasTwoQuotes || pieces[1].empty()) break;
    return std::string(pieces[1]);
  }
  return std::nullopt;
}

}  // namespace

std::vector<Mod> FindMods(const std::string& hostFolder) {
  const skarl2::IFileSystem& files = *skarl2::GetFileSystem();
  std::vector<Mod> mods;
  for (const auto& [name, isDirectory] : files.FindFiles(hostFolder + "/*.*")) {
    if (!isDirectory || name.starts_with('.') || !IsSafeName(name)) continue;
    if (GetTovekDoc().FindGameByDir(name, /*newerEngine=*/false) != 0) continue;
    const std::string descriptionFile = hostFolder + '/' + name + "/liblist.gam";
    if (!files.FileExists(descriptionFile)) continue;

    const std::string description = files.ReadFile(descriptionFile).value_or("");
    mods.push_back({.folder = name, .title = ParseTitle(description).value_or(name)});
  }
  return mods;
}
