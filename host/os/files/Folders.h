#pragma once

#include <filesystem>
#include <optional>

// Where things are. The environment is read on every call.
namespace os {

// The installed client, which is read-only.
const std::filesystem::path& ClientFolder();

// $XDG_DATA_HOME/tovek, for everything that the client writes. Made, for its owner only, on demand.
std::filesystem::path DataFolder();

// For the locks and sockets of the clients that share this data folder. Made on demand.
std::filesystem::path RuntimeFolder();

std::filesystem::path HomeFolder();
std::filesystem::path DataHome();    // $XDG_DATA_HOME
std::filesystem::path ConfigHome();  // $XDG_CONFIG_HOME

// None when the user has no such folder.
std::optional<std::filesystem::path> DesktopFolder();

// The running program, in its true case; empty when the system does not say.
std::filesystem::path ExecutablePath();

}  // namespace os
