/*
 * Opens regular files and reads or writes them at explicit offsets, so no call depends on a file
 * position left by an earlier one. Each system call's result goes through `Succeeded`, which
 * records errno as the last error.
 */
#include "host/os/files/OpenFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "host/os/files/Files.h"
#include "host/os/system/LastError.h"

namespace os {
namespace {

bool Require(bool condition, int errorNumber) {
  if (!condition) SetLastErrorFromErrno(errorNumber);
  return condition;
}

bool Succeeded(ssize_t result) {
  return Require(result >= 0, errno);
}

int FlagsOf(OpenFile::Mode mode) {
  if (mode == OpenFile::Mode::kRead) return O_RDONLY;
  // Updating needs a file that exists already; only creating adds one or empties it.
  return mode == OpenFile::Mode::kUpdate ? O_RDWR : O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW;
}

}  // namespace

std::optional<OpenFile> OpenFile::Open(const std::filesystem::path& path, Mode mode) {
  // Without O_NONBLOCK, opening a pipe would wait for its writer.
  FileDescriptor descriptor(open(path.c_str(), FlagsOf(mode) | O_NONBLOCK | O_CLOEXEC,
                                 static_cast<mode_t>(FileMode::kOwnerOnly)));
  struct stat status {};
  // The descriptor is tested first, since `fstat` on a bad one would replace the errno of `open`.
  if (!Succeeded(descriptor.Get()) || !Succeeded(fstat(descriptor.Get(), &status)) ||
      !Require(S_ISREG(status.st_mode), EACCES)) {
    return std::nullopt;
  }
  return OpenFile(std::move(descriptor));
}

std::int64_t OpenFile::GetSize() const {
  struct stat status {};
  // A failure gives 0 as well, just as an empty file does.
  return Succeeded(fstat(descriptor_.Get(), &status)) ? status.st_size : 0;
}

std::optional<std::string> OpenFile::Read(std::int64_t offset, std::size_t count) const {
  std::string bytes(count, '\0');
  for (std::size_t done = 0; done < count;) {
    const ssize_t size =
        TEMP_FAILURE_RETRY(pread(descriptor_.Get(), &bytes[done], count - done, offset + done));
    // Short reads go on, but the end of the file is an error: 20 bytes at offset 90 of a 100-byte
    // file give 10, then 0, and so nothing.
    if (!Succeeded(size) || !Require(size > 0, EIO)) return std::nullopt;
    done += size;
  }
  return bytes;
}

bool OpenFile::Write(std::int64_t offset, std::string_view bytes) {
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t size = TEMP_FAILURE_RETRY(
        pwrite(descriptor_.Get(), &bytes[done], bytes.size() - done, offset + done));
    // Pieces written before a failure stay in the file.
    if (!Succeeded(size)) return false;
    done += size;
  }
  // The disk starts on it now, so that `Flush` does not have to wait for gigabytes.
  sync_file_range(descriptor_.Get(), offset, std::ssize(bytes), SYNC_FILE_RANGE_WRITE);
  return true;
}

bool OpenFile::Resize(std::int64_t size) {
  return Succeeded(TEMP_FAILURE_RETRY(ftruncate(descriptor_.Get(), size)));
}

bool OpenFile::Flush() {
  return Succeeded(fdatasync(descriptor_.Get()));
}

}  // namespace os
