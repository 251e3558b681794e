// UI test scripts. The input holds the script and the files it may include: a line "#file <name>"
// begins the file of that name. A name that is not there has the script's own text.

#include <algorithm>
#include <map>
#include <string>

#include "Interfaces/debug/Debug.h"
#include "fuzz/ReadOnlyFiles.h"
#include "skarl2/controls/core/Toolkit.h"
#include "skarl2/controls/scripts/ScriptParser.h"

namespace {

class ScriptFiles final : public ReadOnlyFiles {
 public:
  void Fill(std::string_view input) {
    constexpr std::string_view kMark = "\n#file ";
    files_.clear();
    std::string* file = &main_;
    for (std::size_t mark; (mark = input.find(kMark)) != input.npos;) {
      file->assign(input.substr(0, mark));
      input.remove_prefix(mark + kMark.size());
      const std::size_t end = std::min(input.find('\n'), input.size());
      file = &files_[std::string(input.substr(0, end))];
      input.remove_prefix(end);
    }
    file->assign(input);
  }

  const std::string& Main() const { return main_; }

  std::optional<std::string> ReadFile(std::string_view name, std::string_view) const override {
    constexpr std::string_view kFolder = "testscripts/";
    if (name.starts_with(kFolder)) name.remove_prefix(kFolder.size());
    const auto found = files_.find(name);
    return found != files_.end() ? found->second : main_;
  }

 private:
  std::string main_;
  std::map<std::string, std::string, std::less<>> files_;
};

ScriptFiles files;

void* Factory(const char* versionName, int* /*returnCode*/) {
  return std::string_view(versionName) == skarl2::IFileSystem::kVersion ? &files : nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool connected = [] {
    const InterfaceFactory factories[] = {Factory};
    skarl2::InitToolkitInterfaces("fuzz", factories);  // Only the files are needed.
    return true;
  }();
  (void)connected;
  files.Fill({reinterpret_cast<const char*>(data), size});
  skarl2::ScriptParser("unique").ParseScriptText(files.Main());
  ClearErrorLogs();  // Each failure has a log of its own.
  return 0;
}
