// The engine's catalogue folder. The input is each of its files: the service's settings, the
// subscriptions and one app. The plain form's reader must read the text as the toolkit's does,
// wherever it reads it at all.

#include "host/engine/Catalogue.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "host/engine/CatalogueText.h"
#include "host/engine/EngineFailure.h"
#include "skarl2/controls/data/KeyValues.h"

namespace {

void CheckPlainForm(std::string_view text) {
  std::vector<engine::TextKey> plain;
  if (!engine::ReadPlainKeys(text, plain)) return;
  skarl2::KeyValues tree("app");
  std::vector<engine::TextKey> read;
  if (!tree.LoadFromText(text)) std::abort();
  engine::ListKeys(tree, read);
  const auto same = [](const engine::TextKey& one, const engine::TextKey& other) {
    return one.name == other.name && one.value == other.value && one.isText && other.isText;
  };
  if (!std::ranges::equal(plain, read, same)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace fs = std::filesystem;
  // The folder goes with the process.
  static const struct TemporaryFolder {
    TemporaryFolder() { fs::create_directories(path / "Apps"); }
    ~TemporaryFolder() { fs::remove_all(path); }
    fs::path path = fs::temp_directory_path() / ("fuzz-catalogue-" + std::to_string(getpid()));
  } made;
  CheckPlainForm(std::string_view(reinterpret_cast<const char*>(data), size));
  const fs::path& folder = made.path;
  for (const char* name : {"Service.qdf", "Subscriptions.qdf", "Apps/app.qdf"}) {
    std::ofstream(folder / name, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const fs::path folders[] = {folder};
  engine::Attempt([&] { const engine::Catalogue catalogue(folders); });
  return 0;
}
