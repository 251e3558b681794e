// The text form of KeyValues, as in layouts and data files, and the check that reading a file of
// the data folder makes: what is saved must read back the same, what the reader read it can write
// back, and a file that it wrote is never set aside as damaged.

#include "skarl2/controls/data/KeyValues.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz/ReadOnlyFiles.h"
#include "host/os/files/DamagedFile.h"

namespace {

namespace fs = std::filesystem;

// One file of the data folder, which the input fills, over the one that the program came with.
class DataFolderFile final : public ReadOnlyFiles {
 public:
  static constexpr char kShipped[] = "\"shipped\"\n{\n\t\"kept\"\t\t\"1\"\n}\n";

  DataFolderFile() {
    std::string folder = (fs::temp_directory_path() / "tovek-fuzz-XXXXXX").native();
    if (!mkdtemp(folder.data())) std::abort();
    path = fs::path(folder) / "file.qdf";
  }
  ~DataFolderFile() override {
    std::error_code ignored;
    fs::remove_all(path.parent_path(), ignored);
  }

  std::optional<std::string> ReadFile(std::string_view, std::string_view) const override {
    std::ifstream file(path, std::ios::binary);
    if (!file) return kShipped;
    return std::string(std::istreambuf_iterator<char>(file), {});
  }
  bool WriteFile(std::string_view, std::string_view content, std::string_view,
                 skarl2::FileAccess) override {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    return static_cast<bool>(file.write(content.data(), std::ssize(content)));
  }
  std::optional<std::string> GetLocalPath(std::string_view, std::string_view) const override {
    std::error_code ignored;
    return fs::exists(path, ignored) ? std::optional(path.native()) : std::nullopt;
  }

  fs::path path;
};

std::string SavedText(std::string_view text) {
  skarl2::KeyValues tree("fuzz");
  tree.LoadFromText(text);
  return tree.SaveToText();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static DataFolderFile files;
  static int setAside = 0;
  static const bool policy = [] {
    skarl2::SetDamagedFilePolicy(
        {.maySetAside = [](const std::string& path) { return path == files.path.native(); }});
    os::SetDamagedFileHandler([](const os::DamagedFile& damaged) {
      ++setAside;
      fs::remove(damaged.kept);
    });
    return true;
  }();
  (void)policy;

  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string saved = SavedText(text);
  if (SavedText(saved) != saved) std::abort();

  const int before = setAside;
  if (!files.WriteFile({}, text, {}, {})) std::abort();
  skarl2::KeyValues loaded("fuzz");
  if (!loaded.LoadFromFile(files, "file.qdf")) std::abort();
  const bool wasSetAside = setAside != before;
  if (loaded.SaveToText() != (wasSetAside ? SavedText(DataFolderFile::kShipped) : saved))
    std::abort();

  if (!loaded.SaveToFile(files, "file.qdf")) std::abort();
  skarl2::KeyValues again("fuzz");
  if (!again.LoadFromFile(files, "file.qdf") || setAside != before + wasSetAside ||
      again.SaveToText() != loaded.SaveToText()) {
    std::abort();
  }
  fs::remove(files.path);
  return 0;
}
