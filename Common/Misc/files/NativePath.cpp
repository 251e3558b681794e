#include "Common/Misc/files/NativePath.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "Common/Inc/ErrorCodeException.h"
#include "host/os/files/Paths.h"
#include "host/os/system/LastError.h"

namespace common {

namespace fs = std::filesystem;

fs::path NativePath(std::string_view path) {
  const fs::path resolved = os::ResolvePath(path);
  return resolved.has_filename() ? resolved : resolved.parent_path();
}

bool IsRealFolder(const fs::path& path) {
  std::error_code error;
  return fs::is_directory(fs::symlink_status(path, error));
}

bool IsTaken(const fs::path& path) {
  std::error_code error;
  return fs::exists(fs::symlink_status(path, error));
}

std::vector<fs::path> ListFolder(const fs::path& folder) {
  std::vector<fs::path> entries;
  std::error_code error;
  for (fs::directory_iterator entry(folder, error); entry != end(entry); entry.increment(error)) {
    entries.push_back(entry->path());
  }
  if (error) ThrowSystemError("Failed to list directory " + folder.string(), error);
  std::ranges::sort(entries);
  return entries;
}

bool MakeFolder(const fs::path& folder) {
  if (mkdir(folder.c_str(), S_IRWXU) == 0) return true;
  const std::error_code error(errno, std::generic_category());
  std::error_code ignored;
  if (error != std::errc::file_exists || !fs::is_directory(folder, ignored))
    ThrowSystemError("Failed to create directory " + folder.string(), error);
  return false;
}

bool RemoveTree(const fs::path& path) {
  const bool isFolder = IsRealFolder(path);
  try {
    if (isFolder && !std::ranges::all_of(ListFolder(path), RemoveTree)) return false;
  } catch (const win32::CErrorException&) {
    return false;
  }
  std::error_code error;
  const bool removed = fs::remove(path, error);
  if (!error) return removed;

  os::SetLastErrorFromErrno(error.value());
  if (isFolder) {
    std::fprintf(stderr, "Cannot Remove Directory, Error is %u\n", os::GetLastError());
  } else {
    std::fprintf(stderr, "Cannot delete file %s error %u\n", path.c_str(), os::GetLastError());
  }
  return false;
}

void ThrowSystemError(const std::string& message, const std::error_code& error) {
  os::SetLastErrorFromErrno(error.value());
  throw win32::CErrorException(message);
}

}  // namespace common
