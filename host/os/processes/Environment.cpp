#include "host/os/processes/Environment.h"

#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <shared_mutex>

namespace os {

namespace {

std::shared_mutex& Readers() {
  static std::shared_mutex readers;
  return readers;
}

thread_local int readingsHere = 0;

// A thread that reads may change the environment itself, as when a fault is reported from it. It
// cannot wait for its own reading to end, so it lets go of it meanwhile, and waits for those of
// the other threads as any other change does.
class StepAside {
 public:
  StepAside() {
    if (readingsHere > 0) Readers().unlock_shared();
  }
  ~StepAside() {
    if (readingsHere > 0) Readers().lock_shared();
  }
  StepAside(const StepAside&) = delete;
  StepAside& operator=(const StepAside&) = delete;
};

template <typename Change>
bool ChangeEnvironment(Change change) {
  const StepAside aside;
  const std::unique_lock alone(Readers());
  return change();
}

}  // namespace

std::optional<std::string> GetEnvironment(std::string_view name, EmptyVariable empty) {
  const EnvironmentReading reading;
  const char* value = std::getenv(std::string(name).c_str());
  if (!value || (!*value && empty == EmptyVariable::kNotSet)) return std::nullopt;
  return value;
}

std::vector<std::string> GetWholeEnvironment() {
  const EnvironmentReading reading;
  std::vector<std::string> variables;
  for (char** entry = environ; entry && *entry; ++entry)
    variables.emplace_back(*entry);
  return variables;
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
