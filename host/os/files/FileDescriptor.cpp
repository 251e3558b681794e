#include "host/os/files/FileDescriptor.h"

#include <unistd.h>

#include <cerrno>

namespace os {

FileDescriptor::~FileDescriptor() {
  if (*this) close(descriptor_);
}

bool FileDescriptor::WriteAll(std::string_view bytes) const {
  while (!bytes.empty()) {
    const ssize_t written = TEMP_FAILURE_RETRY(write(descriptor_, bytes.data(), bytes.size()));
    if (written < 0) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

}  // namespace os
