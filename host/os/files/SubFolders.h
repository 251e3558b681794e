#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Folders as a user browses them, by their exact path. Those whose name begins with a dot do not
// count, and a folder that cannot be read is empty.
namespace os {

// In order of name, without regard to case.
std::vector<std::string> ListSubFolders(const std::filesystem::path& folder);
bool HasSubFolder(const std::filesystem::path& folder);

// False also when it exists already.
bool CreateFolder(const std::filesystem::path& folder);

}  // namespace os
