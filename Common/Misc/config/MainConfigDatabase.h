#pragma once

#include "Common/Misc/config/ConfigDatabase.h"

namespace common {

// The settings of "Tovek.cfg".
class CMainConfigDatabase : public CConfigDatabase {
 public:
  CMainConfigDatabase(const std::string& pathOrText, ConfigSource source)
      : CConfigDatabase(pathOrText, source), pathOrText_(pathOrText) {}

  // Reads the file beside the executable, else the one in the current folder, else the one that
  // TOVEK_CLIENT_CONFIG_FILE names, else a built-in text.
  static std::unique_ptr<CMainConfigDatabase> Load();

  const std::string& GetPathOrText() const { return pathOrText_; }

 private:
  std::string pathOrText_;
};

// The process-wide database, loaded by the first call that does not throw. For any thread.
ThreadSafeCountedPtr<CMainConfigDatabase> GetMainConfigDatabase();

}  // namespace common
