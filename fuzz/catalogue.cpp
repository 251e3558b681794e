// The engine's catalogue folder. The input is each of its files: the service's settings, the
// subscriptions and one app.

#include "host/engine/Catalogue.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/engine/EngineFailure.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace fs = std::filesystem;
  // The folder goes with the process.
  static const struct TemporaryFolder {
    TemporaryFolder() { fs::create_directories(path / "Apps"); }
    ~TemporaryFolder() { fs::remove_all(path); }
    fs::path path = fs::temp_directory_path() / ("fuzz-catalogue-" + std::to_string(getpid()));
  } made;
  const fs::path& folder = made.path;
  for (const char* name : {"Service.qdf", "Subscriptions.qdf", "Apps/app.qdf"}) {
    std::ofstream(folder / name, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const fs::path folders[] = {folder};
  engine::Attempt([&] { const engine::Catalogue catalogue(folders); });
  return 0;
}
