#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>

#include "host/os/files/FileDescriptor.h"

// Making files without ever replacing one or leaving half of one. A failure sets the last error.
namespace os {

// A file that did not exist, and that goes with this object unless it is kept.
class NewFile {
 public:
  NewFile(std::filesystem::path path, std::filesystem::perms permissions);
  ~NewFile();

  bool IsOpen() const { return static_cast<bool>(descriptor_); }
  bool Write(std::string_view bytes);

  // Flushes the file to the disk.
  bool Keep();

 private:
  std::filesystem::path path_;
  FileDescriptor descriptor_;
  bool kept_ = false;
};

// Told before the first chunk and after each one; false cancels the copy.
using CopyProgress = std::function<bool(std::uint64_t bytesCopied)>;

// Copies a regular file with its owner's permissions, for the owner alone, and its time of change.
bool CopyToNewFile(const std::filesystem::path& source, const std::filesystem::path& destination,
                   const CopyProgress& progress = {});

// Of a file or a folder, within one volume.
bool RenameToNewName(const std::filesystem::path& source, const std::filesystem::path& destination);

enum class Access { kRead, kReadAndWrite };
bool HasAccess(const std::filesystem::path& path, Access access);

}  // namespace os
