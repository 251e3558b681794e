#include "host/os/Environment.h"

#include <cstdlib>

namespace os {

std::optional<std::string> GetEnvironment(std::string_view name) {
  const char* value = std::getenv(std::string(name).c_str());
  if (!value || !*value) return std::nullopt;
  return value;
}

void SetEnvironment(std::string_view name, std::string_view value) {
  setenv(std::string(name).c_str(), std::string(value).c_str(), /*overwrite=*/1);
}

}  // namespace os
