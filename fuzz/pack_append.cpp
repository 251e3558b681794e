// A backup's pack file, checked and then grown: an entry added to a pack that the check finds
// sound, or a pack put behind any bytes, leaves a pack that the check finds sound again.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "TovekUI/games/backup/PackFile.h"

namespace {

namespace fs = std::filesystem;

// The files go with the process.
struct TemporaryFile {
  explicit TemporaryFile(std::string_view role)
      : path(fs::temp_directory_path() /
             ("fuzz-pack-" + std::string(role) + '-' + std::to_string(getpid()))) {}
  ~TemporaryFile() { fs::remove(path); }
  fs::path path;
};

void Write(const fs::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void Require(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const TemporaryFile pack("pack");
  static const TemporaryFile content("content");
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  // An entry added, and one begun and given up.
  Write(pack.path, bytes);
  const bool sound = Pack_Check(pack.path);
  Require(Pack_StartAppendingFile(pack.path, "entry") == sound);
  if (sound) {
    Require(Pack_AppendBytes(bytes.substr(0, size / 2)) && Pack_FinishAppendingFile());
    Require(Pack_Check(pack.path));
    Require(Pack_StartAppendingFile(pack.path, std::string(kPackMaxNameLength, 'n')));
    Require(Pack_AppendBytes(bytes));
    Pack_AbortAppendingFile();
    Require(Pack_Check(pack.path));
  }

  // A pack behind the bytes, in place of any that the check finds sound, and a whole file in it.
  Write(pack.path, bytes);
  if (!Pack_AttachToFile(pack.path)) return 0;
  Require(Pack_Check(pack.path));
  Write(content.path, bytes.substr(size / 2));
  Require(Pack_AppendFile(pack.path, content.path));
  Require(Pack_Check(pack.path));
  return 0;
}
