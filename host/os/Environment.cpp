#include "host/os/Environment.h"

#include <cstdlib>
#include <mutex>
#include <shared_mutex>

namespace os {

namespace {

std::shared_mutex& Readers() {
  static std::shared_mutex readers;
  return readers;
}

// A thread that reads may change the environment itself, as when a fault is reported from it; it
// cannot wait for its own reading to end.
thread_local int readingsHere = 0;

template <typename Change>
bool ChangeEnvironment(Change change) {
  if (readingsHere > 0) return change();
  const std::unique_lock alone(Readers());
  return change();
}

}  // namespace

std::optional<std::string> GetEnvironment(std::string_view name) {
  const EnvironmentReading reading;
  const char* value = std::getenv(std::string(name).c_str());
  if (!value || !*value) return std::nullopt;
  return value;
}

bool SetEnvironment(std::string_view name, std::string_view value) {
  return ChangeEnvironment([name = std::string(name), value = std::string(value)] {
    return setenv(name.c_str(), value.c_str(), /*overwrite=*/1) == 0;
  });
}

bool RemoveEnvironment(std::string_view name) {
  return ChangeEnvironment([name = std::string(name)] { return unsetenv(name.c_str()) == 0; });
}

EnvironmentReading::EnvironmentReading() {
  if (readingsHere++ == 0) Readers().lock_shared();
}

EnvironmentReading::~EnvironmentReading() {
  if (--readingsHere == 0) Readers().unlock_shared();
}

}  // namespace os
