#include "host/os/NamedMutex.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <functional>

#include "Interfaces/Text.h"
#include "host/os/Folders.h"
#include "host/os/LastError.h"

namespace os {

NamedMutex::NamedMutex(std::string_view name) {
  // A name may be a path, and longer than a file's name can be.
  const std::filesystem::path file =
      RuntimeFolder() / text::Format("%016zx.lock", std::hash<std::string_view>()(name));
  file_ = FileDescriptor(open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR));
  if (!file_) SetLastErrorFromErrno(errno);
}

bool NamedMutex::TryLock() {
  return file_ && flock(file_.Get(), LOCK_EX | LOCK_NB) == 0;
}

void NamedMutex::Unlock() {
  if (file_) flock(file_.Get(), LOCK_UN);
}

}  // namespace os
