// A backup's pack file: its directory is read before an entry is added to it.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TovekUI/games/backup/PackFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The file goes with the process.
  static const struct TemporaryFile {
    ~TemporaryFile() { std::filesystem::remove(path); }
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("fuzz-pack-" + std::to_string(getpid()));
  } file;
  const std::filesystem::path& path = file.path;
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (Pack_StartAppendingFile(path, "entry")) Pack_AbortAppendingFile();
  return 0;
}
