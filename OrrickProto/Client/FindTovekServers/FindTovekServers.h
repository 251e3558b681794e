#pragma once

#include <cstdint>
#include <string>

// Finds the service's servers through its directory, without ever waiting or throwing. The first
// call for a kind starts a lookup; ask again until it has ended. Servers that were found, and a
// failure too, stay for the rest of the process. After an empty answer the directory is asked
// again.
namespace orrick {

// From 0 to 4. The client has a use for one of them.
enum class ServerKind : std::int32_t { kStatistics = 3 };

inline constexpr int kLookupFailed = -1;
inline constexpr int kLookupRunning = -2;

// A count, or one of the two constants above.
int GetNumFoundServers(ServerKind kind);

struct FoundServer {
  int status = 0;          // 0, or one of the two constants above.
  std::string ipAddrPort;  // Dotted address, colon and port; empty when there is no such server.

  bool operator==(const FoundServer&) const = default;
};

FoundServer GetFoundServerIPAddrPort(ServerKind kind, int index);

// Why the latest call that had no count had none.
std::string GetFindServersLastError();

// Forgets every result, and asks these directory servers in place of the configured ones.
void UseDirectoryServers(std::string ipAddrPorts);

}  // namespace orrick
