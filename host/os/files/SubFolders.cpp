/*
 * Scans a folder for visible subfolders, with a limit that lets the yes-or-no question stop at the
 * first one found while the full list is gathered and sorted.
 */
#include "host/os/files/SubFolders.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>

#include "Interfaces/Text.h"

namespace os {
namespace {

std::vector<std::string> FindSubFolders(const std::filesystem::path& folder, std::size_t limit) {
  std::vector<std::string> names;
  std::error_code error;
  for (std::filesystem::directory_iterator entry(folder, error), end;
       entry != end && names.size() < limit; entry.increment(error)) {
    std::string name = entry->path().filename();
    // `is_directory` follows links, so a link to a folder counts as one.
    if (!name.starts_with('.') && entry->is_directory(error)) names.push_back(std::move(name));
  }
  return names;
}

}  // namespace

std::vector<std::string> ListSubFolders(const std::filesystem::path& folder) {
  std::vector<std::string> names = FindSubFolders(folder, SIZE_MAX);
  std::ranges::sort(names, text::LessNoCase{});
  return names;
}

bool HasSubFolder(const std::filesystem::path& folder) {
  return !FindSubFolders(folder, 1).empty();
}

// Makes the last component only, so a missing parent is a failure too.
bool CreateFolder(const std::filesystem::path& folder) {
  return mkdir(folder.c_str(), S_IRWXU) == 0;
}

}  // namespace os
