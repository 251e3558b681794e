#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace os {

// An empty variable counts as not set.
std::optional<std::string> GetEnvironment(std::string_view name);
void SetEnvironment(std::string_view name, std::string_view value);

}  // namespace os
