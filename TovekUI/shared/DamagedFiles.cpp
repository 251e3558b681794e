#include "TovekUI/shared/DamagedFiles.h"

#include <string>

#include "host/os/desktop/MessageBox.h"
#include "host/os/files/DamagedFile.h"
#include "host/os/files/Folders.h"
#include "host/os/files/Paths.h"
#include "skarl2/controls/data/KeyValues.h"

namespace {

constexpr char kTitle[] = "Tovek - Damaged File";

std::string_view SayOutcome(os::DamagedFileOutcome outcome) {
  switch (outcome) {
    case os::DamagedFileOutcome::kStartsANewOne:
      return "so Tovek starts a new one";
    case os::DamagedFileOutcome::kUsesTheNextOne:
      return "so Tovek uses the one it came with";
    case os::DamagedFileOutcome::kGoesWithout:
      break;
  }
  return "so Tovek starts without it";
}

void ShowDamagedFileBox(const os::DamagedFile& damaged) {
  const std::string what = damaged.contents.empty() ? "The file " + damaged.file.native()
                                                    : "The file with " + damaged.contents;
  os::ShowMessageBox({kTitle, what + " is damaged, " + std::string(SayOutcome(damaged.outcome)) +
                                  ".\nThe damaged file has been kept as " + damaged.kept.native()});
}

}  // namespace

void InstallDamagedFilePolicy() {
  skarl2::SetDamagedFilePolicy({.maySetAside = [](const std::string& path) {
    return os::IsInsideFolder(path, os::DataFolder());
  }});
  os::SetDamagedFileHandler(ShowDamagedFileBox);
}
