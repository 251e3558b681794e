#include "host/launcher/DataFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "host/os/files/FileDescriptor.h"
#include "host/os/files/Files.h"
#include "host/os/files/Folders.h"
#include "host/os/files/Tidying.h"
#include "host/os/processes/Environment.h"
#include "host/os/store/SqliteDatabase.h"

namespace launcher {

namespace {

namespace fs = std::filesystem;

std::error_code LastSystemError() {
  return {errno, std::generic_category()};
}

// By writing a byte, since permissions say nothing of a full disk.
std::error_code TryFolder(const fs::path& folder) {
  if (!os::MakeFolders(folder)) return LastSystemError();
  std::string name = os::DraftTemplate(folder);
  const os::FileDescriptor probe(mkostemp(name.data(), O_CLOEXEC));
  if (!probe) return LastSystemError();
  unlink(name.c_str());
  return write(probe.Get(), "", 1) == 1 ? std::error_code() : LastSystemError();
}

// One that is missing will be made.
std::error_code TryFile(const fs::path& file) {
  const os::FileDescriptor opened(open(file.c_str(), O_RDWR | O_CLOEXEC));
  return opened || errno == ENOENT ? std::error_code() : LastSystemError();
}

std::string Describe(const fs::path& place, std::error_code error) {
  return "Tovek cannot write to " + place.native() + ": " + error.message() +
         ".\nMend that, or set XDG_DATA_HOME to another folder, and start Tovek again.";
}

std::string DescribeHeld(const fs::path& file) {
  return "Tovek cannot change " + file.native() + ": another program has kept it locked for " +
         std::to_string(os::kSqlitePatienceSeconds) +
         " seconds.\nClose every other copy of Tovek, and any program that has the file open, "
         "and start Tovek again.";
}

}  // namespace

void PublishDataFolder() {
  os::SetEnvironment("TovekInstallPath", os::DataFolder().native());
}

bool EnterDataFolder() {
  std::error_code error;
  fs::current_path(os::DataFolder(), error);
  return !error;
}

std::optional<std::string> FindDataFolderFault() {
  const fs::path data = os::DataFolder();
  for (const fs::path& folder : {data, os::RuntimeFolder(), data / "config", data / "Service"}) {
    if (const std::error_code error = TryFolder(folder)) return Describe(folder, error);
  }
  // These two are changed in place; every other file is replaced whole.
  const fs::path databases[] = {data / "registry.db", data / "Service/service.db"};
  for (const fs::path& file : databases) {
    if (const std::error_code error = TryFile(file)) return Describe(file, error);
  }
  // Such as a copy of Tovek that hangs, or a program that reads the file; every change would
  // otherwise wait for it.
  for (const fs::path& file : databases) {
    if (os::IsSqliteFileHeld(file)) return DescribeHeld(file);
  }
  return std::nullopt;
}

}  // namespace launcher
