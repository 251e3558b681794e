#include "host/os/files/Tidying.h"

#include <dirent.h>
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
#include <string>
#include <string_view>
#include <vector>

#include "host/os/files/FileDescriptor.h"
#include "host/os/files/Folders.h"
#include "host/os/system/Processors.h"

namespace os {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kDraftPrefix = ".tovek-";
constexpr std::string_view kDraftSuffix = "XXXXXX";
constexpr std::string_view kWindowSuffix = ".window";
constexpr std::string_view kLockSuffix = ".lock";
constexpr mode_t kOthersBits = S_IRWXG | S_IRWXO;
// The threads that tidy a large folder, and the entries that make one worth it.
constexpr std::size_t kMostThreads = 3;
constexpr std::size_t kLeastEntriesAThread = 512;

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

// The name in the folder, which is open. Names relative to a folder that is open spare the system
// a walk along the whole path for each of the many files that the data folder has.
void MakePrivate(int folder, const char* name, const struct stat& status) {
  if ((status.st_mode & kOthersBits) != 0)
    fchmodat(folder, name, status.st_mode & ~kOthersBits & 07777, 0);
}

bool IsDotOrDotDot(std::string_view name) {
  return name == "." || name == "..";
}

void TidyFolder(int descriptor, bool mayShare);

// One entry of the folder, which is open.
void TidyEntry(int at, const char* name, bool mayShare) {
  struct stat status {};
  if (fstatat(at, name, &status, AT_SYMLINK_NOFOLLOW) != 0) return;
  if (S_ISLNK(status.st_mode)) return;  // Leads out of the data folder.
  if (S_ISDIR(status.st_mode)) {
    MakePrivate(at, name, status);
    const int inner = openat(at, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (inner >= 0) TidyFolder(inner, mayShare);
  } else if (IsDeadDraft(name)) {
    unlinkat(at, name, 0);
  } else {
    MakePrivate(at, name, status);
  }
}

// Takes over the folder's descriptor. Most of the time goes to the system's look at each entry,
// so the entries of a large folder are shared out among a few threads, unless this is one of them.
void TidyFolder(int descriptor, bool mayShare) {
  DIR* const folder = fdopendir(descriptor);
  if (!folder) {
    close(descriptor);
    return;
  }
  const int at = dirfd(folder);
  std::vector<std::string> names;
  while (const dirent* entry = readdir(folder)) {
    if (!IsDotOrDotDot(entry->d_name)) names.emplace_back(entry->d_name);
  }
  const std::size_t threads =
      mayShare ? CountSharingThreads(names.size(), kMostThreads, kLeastEntriesAThread) : 1;
  RunShares(threads, names.size(), [&](std::size_t, std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
      TidyEntry(at, names[i].c_str(), mayShare && threads == 1);
    }
  });
  closedir(folder);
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
  const fs::path data = DataFolder();
  struct stat status {};
  // The folder may lead elsewhere, and is walked all the same.
  if (lstat(data.c_str(), &status) == 0 && !S_ISLNK(status.st_mode))
    MakePrivate(AT_FDCWD, data.c_str(), status);
  const int folder = open(data.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) TidyFolder(folder, true);
}

}  // namespace os
