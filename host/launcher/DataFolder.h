#pragma once

#include <optional>
#include <string>

namespace launcher {

// Makes it the current folder and "TovekInstallPath".
bool EnterDataFolder();

// What to tell the user when the client could not save its state there; none when it can.
std::optional<std::string> FindDataFolderFault();

}  // namespace launcher
