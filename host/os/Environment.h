#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace os {

// An empty variable counts as not set. Safe on any thread against the changes below.
std::optional<std::string> GetEnvironment(std::string_view name);
// False when the system refuses. A change waits while an EnvironmentReading is held on another
// thread.
bool SetEnvironment(std::string_view name, std::string_view value);
bool RemoveEnvironment(std::string_view name);

// The system's changes to the environment are not safe against reads made meanwhile on another
// thread, and libraries read it as they load and start. A thread that loads or starts one in the
// background holds this for as long, so that a change waits until it ends.
class EnvironmentReading {
 public:
  EnvironmentReading();
  ~EnvironmentReading();
  EnvironmentReading(const EnvironmentReading&) = delete;
  EnvironmentReading& operator=(const EnvironmentReading&) = delete;
};

}  // namespace os
