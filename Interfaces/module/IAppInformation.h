#pragma once

#include <string>

#include "Interfaces/Interface.h"

struct AppInformationEntry {
  std::string serverBrowserName;
  std::string gameDir;
  bool hasServers = false;
  bool newerEngine = false;
  int appId = 0;
  bool subscribed = false;
};

// A summary of each game that the client knows, for other modules.
class IAppInformation : public IBaseInterface {
 public:
  static constexpr char kVersion[] = "AppInformation001";

  virtual int GetGameCount() const = 0;
  // An empty entry for a bad index.
  virtual AppInformationEntry GetGameInformation(int index) const = 0;
};
