#include "host/os/processes/NamedMutex.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

#include "Interfaces/Text.h"
#include "host/os/files/Folders.h"
#include "host/os/system/LastError.h"

namespace os {

namespace {

// Each time, the file was removed by the one that held it just before.
constexpr int kAttempts = 8;

}  // namespace

NamedMutex::NamedMutex(std::string_view name)
    // A name may be a path, and longer than a file's name can be.
    : path_(RuntimeFolder() / text::Format("%016zx.lock", std::hash<std::string_view>()(name))) {
  Open();
}

NamedMutex::~NamedMutex() {
  // Under the lock, so that nobody takes a lock on a file that is about to go. One that another
  // object holds stays.
  if (locked_ || TryLock()) unlink(path_.c_str());
}

void NamedMutex::Open() {
  file_ = FileDescriptor(open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR));
  if (!file_) SetLastErrorFromErrno(errno);
}

bool NamedMutex::IsStillNamed() const {
  struct stat opened {
  }, named{};
  return fstat(file_.Get(), &opened) == 0 && stat(path_.c_str(), &named) == 0 &&
         opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

bool NamedMutex::TryLock() {
  for (int attempt = 0; attempt < kAttempts && file_; ++attempt) {
    if (flock(file_.Get(), LOCK_EX | LOCK_NB) != 0) return false;
    if (IsStillNamed()) return locked_ = true;
    Open();
  }
  return false;
}

void NamedMutex::Unlock() {
  if (file_) flock(file_.Get(), LOCK_UN);
  locked_ = false;
}

}  // namespace os
