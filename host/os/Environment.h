#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace os {

// An empty variable counts as not set.
std::optional<std::string> GetEnvironment(std::string_view name);
// False when the system refuses.
bool SetEnvironment(std::string_view name, std::string_view value);
bool RemoveEnvironment(std::string_view name);

}  // namespace os
