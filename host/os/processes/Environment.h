#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace os {

// Whether a variable whose text is empty counts as set.
enum class EmptyVariable { kNotSet, kSet };

// Every read of the environment goes through these, which are safe on any thread against the
// changes below.
std::optional<std::string> GetEnvironment(std::string_view name,
                                          EmptyVariable empty = EmptyVariable::kNotSet);
// Each variable as "NAME=value".
std::vector<std::string> GetWholeEnvironment();

// False when the system refuses. A change waits while an EnvironmentReading is held on another
// thread, even on a thread that holds one itself.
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
