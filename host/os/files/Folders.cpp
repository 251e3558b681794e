#include "host/os/files/Folders.h"

#include <dlfcn.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Interfaces/Text.h"
#include "host/os/files/Files.h"
#include "host/os/processes/Environment.h"

namespace os {

namespace fs = std::filesystem;

namespace {

// Found while the library loads, since the loader's name for it may be relative to a current
// folder that changes later.
const fs::path* const kClientFolderAtLoad = &ClientFolder();

fs::path FolderFromEnvironment(std::string_view variable, std::string_view underHome) {
  const fs::path folder = GetEnvironment(variable).value_or("");
  return folder.is_absolute() ? folder : HomeFolder() / underHome;
}

// Made 0700 when missing. One that is there, or the real folder that it links to, is left to its
// owner alone.
fs::path MakePrivateFolder(fs::path folder) {
  constexpr mode_t kOthersBits = S_IRWXG | S_IRWXO;
  struct stat status {};
  if (stat(folder.c_str(), &status) != 0) {
    MakeFolders(folder);
  } else if (S_ISDIR(status.st_mode) && (status.st_mode & kOthersBits) != 0) {
    chmod(folder.c_str(), status.st_mode & 07777 & ~kOthersBits);
  }
  return folder;
}

}  // namespace

const fs::path& ClientFolder() {
  static const auto* folder = [] {
    Dl_info library{};
    dladdr(&kClientFolderAtLoad, &library);
    std::error_code ignored;
    // This library lies in "bin".
    return new fs::path(fs::canonical(library.dli_fname, ignored).parent_path().parent_path());
  }();
  return *folder;
}

fs::path DataFolder() {
  return MakePrivateFolder(DataHome() / "tovek");
}

fs::path RuntimeFolder() {
  return MakePrivateFolder(DataFolder() / "run");
}

fs::path HomeFolder() {
  if (auto home = GetEnvironment("HOME")) return *home;
  const passwd* user = getpwuid(getuid());
  return user ? user->pw_dir : "/";
}

fs::path DataHome() {
  return FolderFromEnvironment("XDG_DATA_HOME", ".local/share");
}

fs::path ConfigHome() {
  return FolderFromEnvironment("XDG_CONFIG_HOME", ".config");
}

std::optional<fs::path> DesktopFolder() {
  constexpr std::string_view kSetting = "XDG_DESKTOP_DIR=";
  fs::path folder = HomeFolder() / "Desktop";
  const std::string settings = ReadFile(ConfigHome() / "user-dirs.dirs").value_or("");
  for (std::string_view line : text::Split(settings, '\n')) {
    if (!line.starts_with(kSetting)) continue;
    const std::string value = text::ReplaceAll(text::Trim(line.substr(kSetting.size())), "\"", "");
    folder = text::ReplaceAll(value, "$HOME", HomeFolder().native());
  }
  std::error_code ignored;
  if (!fs::is_directory(folder, ignored)) return std::nullopt;
  return folder;
}

fs::path ExecutablePath() {
  std::error_code ignored;
  return fs::read_symlink("/proc/self/exe", ignored);
}

}  // namespace os
