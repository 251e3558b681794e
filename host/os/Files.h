#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Whole files, by their exact path. A failure sets the last error.
namespace os {

enum class FileMode : unsigned { kOwnerOnly = 0600, kShared = 0644, kExecutable = 0755 };

std::optional<std::string> ReadFile(const std::filesystem::path& file);

// Writes, flushes and renames, making missing folders. After a failure an older file is unchanged.
bool ReplaceFile(const std::filesystem::path& file, std::string_view content,
                 FileMode mode = FileMode::kShared);

// Makes the file and its folders when they are missing.
bool AppendToFile(const std::filesystem::path& file, std::string_view content);

struct DiskSpace {
  std::uint64_t freeBytes = 0;
  std::uint64_t totalBytes = 0;
};

// Of the volume that holds the path or would hold it.
DiskSpace GetDiskSpace(std::string_view path);

}  // namespace os
