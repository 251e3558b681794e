#include "host/os/files/DamagedFile.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "host/os/system/LastError.h"

namespace os {

namespace fs = std::filesystem;

namespace {

struct Listener {
  std::recursive_mutex mutex;  // A handler may itself read a damaged file.
  DamagedFileHandler handler;
  std::vector<DamagedFile> waiting;
};

Listener& GetListener() {
  static Listener listener;
  return listener;
}

}  // namespace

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

void TellOfDamagedFile(const DamagedFile& damaged) {
  std::fprintf(stderr, "Damaged file %s kept as %s\n", damaged.file.c_str(), damaged.kept.c_str());
  Listener& listener = GetListener();
  const std::lock_guard lock(listener.mutex);
  if (listener.handler) {
    listener.handler(damaged);
  } else {
    listener.waiting.push_back(damaged);
  }
}

DamagedFileHandler SetDamagedFileHandler(DamagedFileHandler handler) {
  Listener& listener = GetListener();
  const std::lock_guard lock(listener.mutex);
  DamagedFileHandler previous = std::exchange(listener.handler, std::move(handler));
  if (listener.handler) {
    for (const DamagedFile& damaged : std::exchange(listener.waiting, {}))
      listener.handler(damaged);
  }
  return previous;
}

}  // namespace os
