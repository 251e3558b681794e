#pragma once

#include <filesystem>
#include <optional>
#include <vector>

namespace os {

// The folders in which a user's shortcuts lie.
struct Profile {
  std::optional<std::filesystem::path> desktop;
  std::filesystem::path programs;  // The application menu.
};

// The user's own, and then the one that all users share.
std::vector<Profile> GetProfiles();

}  // namespace os
