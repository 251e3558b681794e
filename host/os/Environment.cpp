#include "host/os/Environment.h"

#include <cstdlib>

namespace os {

std::optional<std::string> GetEnvironment(std::string_view name) {
  const char* value = std::getenv(std::string(name).c_str());
  if (!value || !*value) return std::nullopt;
  return value;
}

bool SetEnvironment(std::string_view name, std::string_view value) {
  return setenv(std::string(name).c_str(), std::string(value).c_str(), /*overwrite=*/1) == 0;
}

bool RemoveEnvironment(std::string_view name) {
  return unsetenv(std::string(name).c_str()) == 0;
}

}  // namespace os
