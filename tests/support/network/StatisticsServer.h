#pragma once

#include <string>

#include "OrrickProto/Client/FindTovekServers/DirectoryServers.h"
#include "OrrickProto/Client/FindTovekServers/FindTovekServers.h"
#include "tests/support/network/DatagramServer.h"
#include "tests/support/network/DirectoryServer.h"

namespace test {

// A receiver of reports, and a directory that lists it. This process's lookups go there.
class StatisticsServer : public DatagramServer {
 public:
  StatisticsServer() { orrick::UseDirectoryServers(directory_.Address().ToString()); }

  // A "Tovek.cfg" that sends another process there.
  std::string ConfigText() const {
    return std::string(orrick::kDirectoryServerSetting) + '=' + directory_.Address().ToString();
  }

 private:
  DirectoryServer directory_{DirectoryServer::Listing({Address()})};
};

// The count of servers once the lookup has ended.
inline int FinishLookup(orrick::ServerKind kind = orrick::ServerKind::kStatistics) {
  int count = 0;
  PollUntil([&] { return (count = orrick::GetNumFoundServers(kind)) != orrick::kLookupRunning; });
  return count;
}

}  // namespace test
