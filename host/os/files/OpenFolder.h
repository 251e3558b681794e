#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/os/files/FileDescriptor.h"

namespace os {

// A folder held open, whose files are listed and read by their names in it: a name in an open
// folder spares the system a walk along the whole path for each of the many files of a folder.
class OpenFolder {
 public:
  enum class Kind {
    kFile,  // A regular file.
    kFolder,
    kOther,
    kUnknown,  // A link, or a file system that does not say.
  };
  struct Entry {
    std::string name;
    Kind kind = Kind::kUnknown;
  };

  // Nothing when it cannot be opened; the last error says why.
  static std::optional<OpenFolder> Open(const std::filesystem::path& folder);

  // Every entry but "." and "..", in the order that the system keeps them; empty when the folder
  // cannot be read.
  std::vector<Entry> List() const;
  // The whole file, read into `room`, which grows as it must and keeps its size for the next file.
  // A regular file ends where a read gives less than it asked for, so a small one takes a single
  // read. Nothing when it cannot be read; the last error says why.
  std::optional<std::string_view> ReadFile(const std::string& name, Kind kind,
                                           std::string& room) const;

 private:
  explicit OpenFolder(FileDescriptor descriptor) : descriptor_(std::move(descriptor)) {}

  FileDescriptor descriptor_;
};

}  // namespace os
