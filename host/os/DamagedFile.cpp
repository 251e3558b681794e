#include "host/os/DamagedFile.h"

#include <string>

#include "host/os/LastError.h"
#include "host/os/MessageBox.h"

namespace os {

namespace fs = std::filesystem;

std::optional<fs::path> SetAsideDamagedFile(
    const fs::path& file, std::initializer_list<std::string_view> companionSuffixes) {
  std::error_code error;
  std::string kept = file.native() + ".damaged";
  for (int number = 2; fs::exists(kept, error); ++number)
    kept = file.native() + ".damaged" + std::to_string(number);
  fs::rename(file, kept, error);
  if (error) {
    SetLastErrorFromErrno(error.value());
    return std::nullopt;
  }
  for (const std::string_view suffix : companionSuffixes) {
    const std::string companion = file.native() + std::string(suffix);
    if (fs::exists(companion, error)) fs::rename(companion, kept + std::string(suffix), error);
  }
  return kept;
}

void TellOfDamagedFile(std::string_view what, std::string_view outcome, const fs::path& kept) {
  ShowMessageBox(
      {"Tovek - Damaged File", std::string(what) + " is damaged, " + std::string(outcome) +
                                   ".\nThe damaged file has been kept as " + kept.native()});
}

}  // namespace os
