#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Reads backups by docs/backup-format.md, and shares no code with the writer. Anything that does
// not follow the format throws.
namespace test {

struct PackEntry {
  std::string name;
  std::int64_t offset = 0;
  std::string data;
};

struct PackContent {
  std::int64_t headerPosition = 0;
  std::int64_t basePosition = 0;
  std::vector<PackEntry> entries;
};

PackContent ReadPack(const std::filesystem::path& path);

// The chunks that the records of a cache's entry hold.
std::vector<std::string> ReadChunks(std::string_view records);

}  // namespace test
