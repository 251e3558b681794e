#pragma once

#include <string>

// What a second start of the client leaves in the registry for the one that runs.
struct HandedOverRequest {
  static HandedOverRequest Read();
  // Also tells the sender that the request has arrived.
  static void Clear();

  std::string appPath;
  std::string commandLine;
};
