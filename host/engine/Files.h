#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "host/os/files/Files.h"

// File access that throws when it fails.
namespace engine {

// Fewer bytes only where the file ends.
std::string ReadBytes(const std::filesystem::path& file, uint64_t offset, uint64_t count);
std::string ReadWholeFile(const std::filesystem::path& file);

// Both create the file and its folders. A whole file is replaced only once it is written.
void AppendBytes(const std::filesystem::path& file, std::string_view bytes);
void WriteWholeFile(const std::filesystem::path& file, std::string_view bytes,
                    os::FileMode mode = os::FileMode::kOwnerOnly);

// Each one that is missing, for its owner alone.
void MakeFolders(const std::filesystem::path& folder);

// Throws the reason that the last call of `os` failed for.
[[noreturn]] void ThrowOsFailure(const std::string& action, const std::filesystem::path& file);

}  // namespace engine
