#include "host/os/Tidying.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <optional>
#include <string_view>

#include "host/os/FileDescriptor.h"
#include "host/os/Folders.h"

namespace os {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kDraftPrefix = ".tovek-";
constexpr std::string_view kDraftSuffix = "XXXXXX";
constexpr std::string_view kWindowSuffix = ".window";
constexpr std::string_view kLockSuffix = ".lock";
constexpr mode_t kOthersBits = S_IRWXG | S_IRWXO;

std::optional<pid_t> ParseProcess(std::string_view digits) {
  pid_t process = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), process);
  if (error != std::errc() || end != digits.data() + digits.size() || process <= 0)
    return std::nullopt;
  return process;
}

bool HasEnded(pid_t process) {
  return kill(process, 0) != 0 && errno == ESRCH;
}

bool IsDraftSuffix(std::string_view letters) {
  return letters.size() == kDraftSuffix.size() && std::ranges::all_of(letters, [](char letter) {
           return std::isalnum(static_cast<unsigned char>(letter));
         });
}

// ".tovek-<process>-XXXXXX", or ".tovek-XXXXXX" as older clients named them.
bool IsDeadDraft(std::string_view name) {
  if (!name.starts_with(kDraftPrefix)) return false;
  name.remove_prefix(kDraftPrefix.size());
  if (IsDraftSuffix(name)) return true;
  const std::size_t dash = name.find('-');
  if (dash == std::string_view::npos || !IsDraftSuffix(name.substr(dash + 1))) return false;
  const std::optional<pid_t> process = ParseProcess(name.substr(0, dash));
  return process && (*process == getpid() || HasEnded(*process));
}

// "<class>.<process>-<serial>.window"
bool IsDeadWindow(std::string_view name) {
  if (!name.ends_with(kWindowSuffix)) return false;
  name.remove_suffix(kWindowSuffix.size());
  const std::size_t dot = name.rfind('.');
  const std::size_t dash = name.rfind('-');
  if (dot == std::string_view::npos || dash == std::string_view::npos || dash < dot) return false;
  const std::optional<pid_t> process = ParseProcess(name.substr(dot + 1, dash - dot - 1));
  return process && *process != getpid() && HasEnded(*process);
}

bool IsSameFile(const struct stat& one, const struct stat& other) {
  return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// A lock file that nobody holds. Whoever holds a lock file may remove it, so it still has to be
// the one of that name once this process holds it.
void RemoveIfUnheld(const fs::path& lock) {
  const FileDescriptor file(open(lock.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW));
  struct stat opened {
  }, named{};
  if (!file || flock(file.Get(), LOCK_EX | LOCK_NB) != 0 || fstat(file.Get(), &opened) != 0 ||
      stat(lock.c_str(), &named) != 0 || !IsSameFile(opened, named)) {
    return;
  }
  unlink(lock.c_str());
}

void MakePrivate(const fs::path& path) {
  struct stat status {};
  if (lstat(path.c_str(), &status) != 0 || S_ISLNK(status.st_mode)) return;
  if ((status.st_mode & kOthersBits) != 0)
    chmod(path.c_str(), status.st_mode & ~kOthersBits & 07777);
}

void TidyFolder(const fs::path& folder) {
  MakePrivate(folder);
  std::error_code error;
  for (fs::directory_iterator entry(folder, error); !error && entry != fs::directory_iterator();
       entry.increment(error)) {
    const fs::path& path = entry->path();
    const std::string name = path.filename();
    std::error_code ignored;
    if (entry->is_symlink(ignored)) continue;  // Leads out of the data folder.
    if (entry->is_directory(ignored)) {
      TidyFolder(path);
    } else if (IsDeadDraft(name)) {
      fs::remove(path, ignored);
    } else {
      MakePrivate(path);
    }
  }
}

}  // namespace

std::string DraftTemplate(const fs::path& folder) {
  return folder /
         (std::string(kDraftPrefix) + std::to_string(getpid()) + "-" + std::string(kDraftSuffix));
}

void TidyDataFolder() {
  const fs::path run = RuntimeFolder();
  std::error_code error;
  for (fs::directory_iterator entry(run, error); !error && entry != fs::directory_iterator();
       entry.increment(error)) {
    const std::string name = entry->path().filename();
    std::error_code ignored;
    if (IsDeadWindow(name)) fs::remove(entry->path(), ignored);
    if (name.ends_with(kLockSuffix)) RemoveIfUnheld(entry->path());
  }
  TidyFolder(DataFolder());
}

}  // namespace os
