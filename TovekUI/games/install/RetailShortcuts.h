#pragma once

#include <filesystem>

// Makes the shortcuts to the games of a retail folder start them through the client. A shortcut for
// which the account has no game is left alone, as are all when the folder is empty.
void RedirectRetailShortcuts(const std::filesystem::path& retailFolder);
