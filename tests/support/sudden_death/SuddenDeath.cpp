// Kills the process at step number TOVEK_DIE_AT (from 1) of changing the files whose path contains
// TOVEK_DIE_IN. A step is a write, which is then left half done, or a rename.

#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Interfaces/Interface.h"

namespace {

bool IsFatalStep(std::string_view path) {
  static std::atomic<int> steps = 0;
  return path.find(std::getenv("TOVEK_DIE_IN")) != path.npos &&
         ++steps == std::atoi(std::getenv("TOVEK_DIE_AT"));
}

// `size` counts bytes or, for a gathered write, pieces.
ssize_t Write(long call, int file, const void* bytes, size_t size, off64_t offset) {
  std::error_code ignored;
  const bool fatal = IsFatalStep(
      std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(file), ignored).native());
  const ssize_t written = syscall(call, file, bytes, fatal ? size / 2 : size, offset);
  if (fatal) raise(SIGKILL);
  return written;
}

}  // namespace

TOVEK_EXPORT ssize_t write(int file, const void* bytes, size_t size) {
  return Write(SYS_write, file, bytes, size, 0);
}

TOVEK_EXPORT ssize_t writev(int file, const iovec* pieces, int count) {
  return Write(SYS_writev, file, pieces, count, 0);
}

TOVEK_EXPORT ssize_t pwrite64(int file, const void* bytes, size_t size, off64_t offset) {
  return Write(SYS_pwrite64, file, bytes, size, offset);
}

TOVEK_EXPORT ssize_t pwrite(int file, const void* bytes, size_t size, off_t offset) {
  return Write(SYS_pwrite64, file, bytes, size, offset);
}

TOVEK_EXPORT int rename(const char* from, const char* to) noexcept {
  if (IsFatalStep(to)) raise(SIGKILL);
  return renameat(AT_FDCWD, from, AT_FDCWD, to);
}
