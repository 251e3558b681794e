#pragma once

#include <deque>
#include <map>
#include <string_view>

#include "Interfaces/engine/EngineRecords.h"

namespace engine {

struct App;

// The mounted apps, and searches among their files.
class Mounts {
 public:
  EngineHandle Mount(const App& app);
  void Unmount(EngineHandle mount);
  // Fails when nothing is mounted.
  const App& GetFirstMounted() const;

  // Only the pattern's last part may have wildcards; "*.*" matches every name.
  EngineHandle BeginSearch(std::string_view pattern);
  // After the last entry it fails and ends the search.
  EngineFindEntry GetNext(EngineHandle search);

 private:
  std::map<EngineHandle, const App*> mounts_;
  std::map<EngineHandle, std::deque<EngineFindEntry>> searches_;
};

}  // namespace engine
