#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace os {

// The file of a loaded library, found by its file name in any case; ".dll" stands for ".so".
std::optional<std::filesystem::path> FindLoadedModule(std::string_view name);

}  // namespace os
