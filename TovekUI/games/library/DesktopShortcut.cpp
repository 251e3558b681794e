/*
 * Writes desktop shortcuts that start the client with -applaunch and the game's id. Both public
 * overloads end in WriteShortcut; a mod uses its host's id, its own title and further arguments.
 */
#include "TovekUI/games/library/DesktopShortcut.h"

#include "Interfaces/filesystem/IFileSystem.h"
#include "TovekUI/document/AppRecord.h"
#include "TovekUI/document/GameInfo.h"
#include "TovekUI/shared/SafeNames.h"
#include "host/os/files/Folders.h"
#include "skarl2/controls/core/Toolkit.h"

namespace {

// The icon made for shortcuts of that name, or else the game's image in the library.
std::string FindIcon(const CGameInfo& game, const std::string& name) {
  const std::string image(game.GetIcon(/*ready=*/true));
  // The first file that exists wins, so an icon made for the name goes before the library image.
  for (const std::string& file : {"Tovek/Games/" + name + ".ico", image + ".svg", image + ".png"}) {
    if (const auto path = skarl2::GetFileSystem()->GetLocalPath(file)) return *path;
  }
  return {};
}

bool WriteShortcut(const CGameInfo& game, std::string_view title,
                   const std::string& moreArguments) {
  const std::string name = MakeSafeName(title);
  // A title may have nothing left once it is made fit for a file name, and then no shortcut is
  // written.
  if (name.empty()) return false;

  skarl2::ISystem& system = *skarl2::GetSystem();
  const std::string desktop = system.GetDesktopFolderPath().value_or(os::HomeFolder() / "Desktop");
  return system.CreateShortcut(
      desktop + '/' + name + ".lnk",
      {.target = os::ExecutablePath(),
       .arguments = "-applaunch " + std::to_string(game.GetAppId()) + moreArguments,
       .workingDirectory = os::DataFolder(),
       .icon = FindIcon(game, name),
       .name = name});
}

}  // namespace

bool CreateDesktopShortcut(const CGameInfo& game) {
  return WriteShortcut(game, game.GetName(), "");
}

bool CreateDesktopShortcut(const CGameInfo& host, const Mod& mod) {
  const std::optional<std::string> arguments = MakeModArguments(mod.folder);
  // A folder that yields no arguments fails before anything is written.
  return arguments && WriteShortcut(host, mod.title, ' ' + *arguments);
}
