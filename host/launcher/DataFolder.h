#pragma once

#include <optional>
#include <string>

namespace launcher {

// Names it in "TovekInstallPath", for the client and the programs that it starts.
void PublishDataFolder();

// Makes it the current folder.
bool EnterDataFolder();

// What to tell the user when the client could not save its state there; none when it can.
std::optional<std::string> FindDataFolderFault();

}  // namespace launcher
