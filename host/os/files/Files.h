#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "host/os/files/FileDescriptor.h"

// Whole files, by their exact path. A failure sets the last error. What is made is its owner's
// alone (files 0600, folders 0700) unless a mode says otherwise, whatever the umask.
namespace os {

enum class FileMode : unsigned {
  kOwnerOnly = 0600,
  kOwnerProgram = 0700,
  kShared = 0644,  // Only outside the data folder, for what the desktop reads.
  kExecutable = 0755,
};

std::optional<std::string> ReadFile(const std::filesystem::path& file);

// Writes, flushes and renames, making missing folders. After a failure an older file is unchanged.
bool ReplaceFile(const std::filesystem::path& file, std::string_view content,
                 FileMode mode = FileMode::kOwnerOnly);

// The same for content that comes in pieces: it goes to a draft beside the file, which takes the
// file's place only when it is committed whole and is removed otherwise.
class FileDraft {
 public:
  explicit FileDraft(std::filesystem::path file);
  FileDraft(const FileDraft&) = delete;
  FileDraft& operator=(const FileDraft&) = delete;
  ~FileDraft();

  bool Append(std::string_view content);
  // False after any failure, this one or an earlier one.
  bool Commit(FileMode mode = FileMode::kOwnerOnly);

 private:
  std::filesystem::path file_;
  std::string draft_;  // Empty once it has taken the file's place.
  FileDescriptor output_;
  bool failed_ = false;
};

// Makes the missing folders of the path, each 0700. True when the folder is there.
bool MakeFolders(const std::filesystem::path& folder);

// Makes the file and its folders when they are missing.
bool AppendToFile(const std::filesystem::path& file, std::string_view content);

struct DiskSpace {
  std::uint64_t freeBytes = 0;
  std::uint64_t totalBytes = 0;
};

// Of the volume that holds the path or would hold it.
DiskSpace GetDiskSpace(std::string_view path);

}  // namespace os
