#include "host/os/files/FileCopy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "host/os/system/LastError.h"

namespace os {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kChunkSize = 256 * 1024;

bool Fail(int number) {
  SetLastErrorFromErrno(number);
  return false;
}

bool CopyBytes(const FileDescriptor& source, NewFile& destination, const CopyProgress& progress) {
  std::vector<char> chunk(kChunkSize);
  for (std::uint64_t copied = 0; !progress || progress(copied);) {
    const ssize_t size = TEMP_FAILURE_RETRY(read(source.Get(), chunk.data(), chunk.size()));
    if (size <= 0) return size == 0 || Fail(errno);
    if (!destination.Write({chunk.data(), static_cast<std::size_t>(size)})) return false;
    copied += size;
  }
  return Fail(ECANCELED);
}

}  // namespace

NewFile::NewFile(fs::path path, fs::perms permissions)
    : path_(std::move(path)),
      descriptor_(open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                       static_cast<mode_t>(permissions))) {
  if (!IsOpen()) Fail(errno);
}

NewFile::~NewFile() {
  if (IsOpen() && !kept_) unlink(path_.c_str());
}

bool NewFile::Write(std::string_view bytes) {
  return descriptor_.WriteAll(bytes) || Fail(errno);
}

bool NewFile::Keep() {
  kept_ = fsync(descriptor_.Get()) == 0;
  return kept_ || Fail(errno);
}

bool CopyToNewFile(const fs::path& source, const fs::path& destination,
                   const CopyProgress& progress) {
  // Opening a pipe would wait for its writer.
  const FileDescriptor input(open(source.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  struct stat status {};
  if (!input || fstat(input.Get(), &status) != 0) return Fail(errno);
  if (!S_ISREG(status.st_mode)) return Fail(EACCES);

  // The copy is its owner's alone, as everything that the client makes.
  NewFile output(destination, static_cast<fs::perms>(status.st_mode) & fs::perms::owner_all);
  if (!output.IsOpen() || !CopyBytes(input, output, progress)) return false;
  const timespec times[] = {status.st_atim, status.st_mtim};
  utimensat(AT_FDCWD, destination.c_str(), times, AT_SYMLINK_NOFOLLOW);
  return output.Keep();
}

bool RenameToNewName(const fs::path& source, const fs::path& destination) {
  if (renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, destination.c_str(), RENAME_NOREPLACE) == 0)
    return true;
  if (errno != EINVAL) return Fail(errno);

  // Network shares and some removable disks cannot refuse a taken name themselves.
  if (struct stat status{}; lstat(destination.c_str(), &status) == 0) return Fail(EEXIST);
  return (errno == ENOENT && rename(source.c_str(), destination.c_str()) == 0) || Fail(errno);
}

bool HasAccess(const fs::path& path, Access wanted) {
  return access(path.c_str(), wanted == Access::kRead ? R_OK : R_OK | W_OK) == 0;
}

}  // namespace os
