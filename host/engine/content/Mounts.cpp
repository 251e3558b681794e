#include "host/engine/content/Mounts.h"

#include <fnmatch.h>

#include "Interfaces/engine/Fields.h"
#include "host/engine/Calls.h"
#include "host/engine/Catalogue.h"
#include "host/engine/EngineFailure.h"

namespace engine {

namespace fs = std::filesystem;

EngineHandle Mounts::Mount(const App& app) {
  return mounts_.emplace(NewHandle(), &app).first->first;
}

void Mounts::Unmount(EngineHandle mount) {
  Require(mounts_.erase(mount) != 0, EngineCode::kBadHandle, "There is no such filesystem.");
}

const App& Mounts::GetFirstMounted() const {
  Require(!mounts_.empty(), EngineCode::kBadHandle, "No filesystem is mounted.");
  return *mounts_.begin()->second;
}

EngineHandle Mounts::BeginSearch(std::string_view pattern) {
  const std::string glob = text::ReplaceAll(text::ReplaceAll(pattern, "\\", "/"), "*.*", "*");
  const EngineHandle search = NewHandle();
  std::deque<EngineFindEntry>& matches = searches_[search];
  for (const auto& [handle, app] : mounts_) {
    const fs::path source = app->Source();
    std::error_code missing;
    for (const fs::directory_entry& found : fs::recursive_directory_iterator(source, missing)) {
      const fs::path name = found.path().lexically_relative(source);
      if (fnmatch(glob.c_str(), name.c_str(), FNM_PATHNAME | FNM_CASEFOLD) != 0) continue;
      matches.push_back({found.is_directory() ? EngineEntryKind::kFolder : EngineEntryKind::kFile});
      WriteField(matches.back().name, name.filename().string());
    }
  }
  return search;
}

EngineFindEntry Mounts::GetNext(EngineHandle search) {
  std::deque<EngineFindEntry>& matches = searches_[search];
  if (matches.empty()) {
    searches_.erase(search);
    throw EngineFailure(EngineCode::kNotFound, "There are no more entries.");
  }
  const EngineFindEntry entry = matches.front();
  matches.pop_front();
  return entry;
}

}  // namespace engine
