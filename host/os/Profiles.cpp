#include "host/os/Profiles.h"

#include "host/os/Folders.h"

namespace os {

std::vector<Profile> GetProfiles() {
  return {{.desktop = DesktopFolder(), .programs = DataHome() / "applications"},
          {.desktop = std::nullopt, .programs = "/usr/local/share/applications"}};
}

}  // namespace os
