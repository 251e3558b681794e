#pragma once

#include <string>
#include <string_view>

#include "Common/Misc/config/ConfigTree.h"
#include "Common/Network/IPAddrPort.h"

// Which directory servers to ask. All but the first of these may wait for a name server.
namespace orrick {

inline constexpr char kDirectoryServerSetting[] = "GeneralDirectoryServer_FindServerIPAddrPorts";

// That setting of the main configuration; empty when it is absent or cannot be read.
std::string ReadDirectoryServerSetting();

// The setting's entries, shuffled. Throws when there are none or one is bad.
common::IPAddrPorts GetConfiguredDirectoryServers(std::string_view setting);

// The configured servers, or else the built-in ones, which are on this machine.
common::IPAddrPorts LoadDirectoryServerList(std::string_view setting);

// The built-in host names that are not configured anyway, if the configuration enables them.
common::IPAddrPorts GetDNSFallbackDirectoryServers(const common::CConfigTree& config);

}  // namespace orrick
