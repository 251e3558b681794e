#include "host/os/desktop/Profiles.h"

#include "host/os/files/Folders.h"

namespace os {

std::vector<Profile> GetProfiles() {
  return {{.desktop = DesktopFolder(), .programs = DataHome() / "applications"},
          {.desktop = std::nullopt, .programs = "/usr/local/share/applications"}};
}

}  // namespace os
