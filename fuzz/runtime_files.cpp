// The runtime's own text files: a language file of localised texts, or a scheme of colours, fonts
// and borders, as the first byte says.

#include <cstdlib>
#include <map>
#include <string>

#include "fuzz/ReadOnlyFiles.h"
#include "host/runtime/Runtime.h"
#include "host/runtime/schemes/Scheme.h"
#include "host/runtime/system/Localize.h"

namespace {

// Every file has the text of the input.
class OneText final : public ReadOnlyFiles {
 public:
  std::string text;

  std::optional<std::string> ReadFile(std::string_view, std::string_view) const override {
    return text;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using skarl2::runtime::Runtime;
  static OneText files;
  static Runtime& runtime = []() -> Runtime& {
    setenv("QT_QPA_PLATFORM", "offscreen", /*overwrite=*/0);
    Runtime& made = Runtime::Get();
    made.desktop.Connect();
    made.fileSystem = &files;
    return made;
  }();
  if (size == 0) return 0;
  files.text.assign(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] % 2) {
    const skarl2::runtime::SchemeParts parts = {runtime.fileSystem, runtime.journal, runtime.fonts,
                                                runtime.canvas,     runtime.tree,    runtime.links};
    skarl2::runtime::Scheme(parts, runtime.schemes, "resource/Scheme.res", "fuzz").Load();
  } else {
    skarl2::runtime::Localize(runtime.journal, runtime.system)
        .AddFile(files, "resource/tovek_%language%.txt");
  }
  return 0;
}
