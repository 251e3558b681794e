#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// File access that throws when it fails.
namespace engine {

// Fewer bytes only where the file ends.
std::string ReadBytes(const std::filesystem::path& file, uint64_t offset, uint64_t count);
std::string ReadWholeFile(const std::filesystem::path& file);

// Both create the file and its folders.
void AppendBytes(const std::filesystem::path& file, std::string_view bytes);
void WriteWholeFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace engine
