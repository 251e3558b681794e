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
  static const fs::path folder = [] {
    const fs::path made =
        fs::temp_directory_path() / ("fuzz-catalogue-" + std::to_string(getpid()));
    fs::create_directories(made / "Apps");
    return made;
  }();
  for (const char* name : {"Service.qdf", "Subscriptions.qdf", "Apps/app.qdf"}) {
    std::ofstream(folder / name, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const fs::path folders[] = {folder};
  engine::Attempt([&] { const engine::Catalogue catalogue(folders); });
  return 0;
}
