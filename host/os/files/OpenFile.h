#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "host/os/files/FileDescriptor.h"

namespace os {

// A regular file of any size, read and written piece by piece. A failure sets the last error.
class OpenFile {
 public:
  enum class Mode {
    kRead,
    kUpdate,
    kCreate,  // Makes the file or empties it, and never follows a link in its place.
  };

  static std::optional<OpenFile> Open(const std::filesystem::path& path, Mode mode);

  std::int64_t GetSize() const;
  // All of those bytes or none.
  std::optional<std::string> Read(std::int64_t offset, std::size_t count) const;
  bool Write(std::int64_t offset, std::string_view bytes);
  bool Resize(std::int64_t size);
  // Waits until the disk has what was written.
  bool Flush();

 private:
  explicit OpenFile(FileDescriptor descriptor) : descriptor_(std::move(descriptor)) {}

  FileDescriptor descriptor_;
};

}  // namespace os
