/*
 * Collects the paths of the objects that the dynamic linker has loaded and returns the first whose
 * file name matches.
 */
#include "host/os/processes/LoadedModules.h"

#include <link.h>

#include <vector>

#include "Interfaces/Text.h"

namespace os {
namespace {

namespace fs = std::filesystem;

int AppendModule(dl_phdr_info* module, std::size_t, void* files) {
  static_cast<std::vector<fs::path>*>(files)->emplace_back(module->dlpi_name);
  // Anything but zero would end the iteration early.
  return 0;
}

}  // namespace

std::optional<fs::path> FindLoadedModule(std::string_view name) {
  fs::path wanted = name;
  // "a" and "a.dll" become "a.so"; "a.so.6" stays as it is.
  if (!wanted.has_extension() || text::EndsWithNoCase(name, ".dll"))
    wanted.replace_extension(".so");

  std::vector<fs::path> files;
  dl_iterate_phdr(AppendModule, &files);
  for (const fs::path& file : files) {
    if (text::EqualsNoCase(file.filename().native(), wanted.native())) return fs::absolute(file);
  }
  return std::nullopt;
}

}  // namespace os
