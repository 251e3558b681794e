/*
 * Rewrites the shortcuts on each profile's desktop and in known program groups so that those into
 * a retail folder start the client instead. For each one the target must lie in the folder and
 * name a known program, the game folder is taken from its arguments or from the program table, and
 * that folder is matched to a subscribed game. A shortcut that fails any of these steps stays as
 * it was.
 */
#include "TovekUI/games/install/RetailShortcuts.h"

#include <algorithm>

#include "Interfaces/Text.h"
#include "TovekUI/document/TovekDoc.h"
#include "host/os/desktop/DesktopEntry.h"
#include "host/os/desktop/Profiles.h"
#include "host/os/files/Folders.h"
#include "host/os/files/Paths.h"
#include "skarl2/controls/core/Toolkit.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kBaseGameDir = "quarn";
constexpr std::string_view kGameSwitch = "-game";

struct RetailProgram {
  std::string_view file;
  std::string_view gameDir;
};
// The names are in lower case because the shortcut's target is lowered before the search.
constexpr RetailProgram kPrograms[] = {{"dunmere.exe", "dunmere"},
                                       {"mirelle.exe", "mirelle"},
                                       {"brn.exe", kBaseGameDir},
                                       {"hoskar.exe", kBaseGameDir}};
constexpr const char* kProgramGroups[] = {"Calvoren/Brannock", "Calvoren/Mirelle", "Quarn/Dunmere",
                                          "Quarn/Hoskar", "Quarn/Brannock 2"};

// The text that begins with the game folder which the shortcut starts; none for another program.
std::optional<std::string> FindGameDirText(const skarl2::Shortcut& shortcut) {
  const std::string target = text::ToLower(shortcut.target);
  const auto* program = std::ranges::find_if(kPrograms, [&](const RetailProgram& known) {
    return target.find(known.file) != target.npos;
  });
  if (program == std::end(kPrograms)) return std::nullopt;

  const std::string arguments = text::ToLower(shortcut.arguments);
  const std::size_t place = arguments.find(kGameSwitch);
  if (place == arguments.npos) return std::string(program->gameDir);
  // The extra 1 skips the separator after the switch: "-game dunmere -console" gives "dunmere
  // -console". The minimum keeps substr in range when the switch ends the arguments, and the
  // result is then empty.
  return arguments.substr(std::min(arguments.size(), place + kGameSwitch.size() + 1));
}

const CGameInfo* FindOwnedGame(std::string_view gameDirText) {
  const CGameInfo* baseGame = nullptr;
  for (const CGameInfo& game : GetTovekDoc().GetGames()) {
    // An empty game folder would be a prefix of any text and so match every shortcut.
    if (!game.IsSubscribed() || game.GetGameDir().empty()) continue;
    // A prefix test, because the text may still hold the arguments that follow the folder.
    if (text::StartsWithNoCase(gameDirText, game.GetGameDir())) return &game;
    if (!baseGame && text::EqualsNoCase(game.GetGameDir(), kBaseGameDir)) baseGame = &game;
  }
  // Reached for a folder that no subscribed game has, such as a mod's: the base game then starts
  // it, as the old arguments with their -game switch are kept.
  return baseGame;
}

void RedirectShortcut(const std::string& file, const fs::path& retailFolder) {
  std::optional<skarl2::Shortcut> shortcut = skarl2::GetSystem()->GetShortcutTarget(file);
  if (!shortcut || !os::IsInsideFolder(os::ResolvePath(shortcut->target), retailFolder)) return;
  const std::optional<std::string> gameDirText = FindGameDirText(*shortcut);
  const CGameInfo* game = gameDirText ? FindOwnedGame(*gameDirText) : nullptr;
  if (!game) return;

  shortcut->target = os::ExecutablePath();
  // The old arguments go last: for app 12, "-game dunmere" becomes "-silent -applaunch 12 -game
  // dunmere".
  shortcut->arguments =
      text::Format("-silent -applaunch %d %s", game->GetAppId(), shortcut->arguments.c_str());
  shortcut->workingDirectory = os::DataFolder();
  skarl2::GetSystem()->ModifyShortcut(file, *shortcut);
}

}  // namespace

void RedirectRetailShortcuts(const fs::path& retailFolder) {
  if (retailFolder.empty()) return;
  const auto redirectAllIn = [&](const fs::path& folder) {
    for (const auto& entry :
         os::FindFiles(folder.string() + "/*" + std::string(os::kShortcutExtension)))
      RedirectShortcut(entry.path(), retailFolder);
  };
  for (const os::Profile& profile : os::GetProfiles()) {
    if (profile.desktop) redirectAllIn(*profile.desktop);
    for (const char* group : kProgramGroups)
      redirectAllIn(profile.programs / group);
  }
}
