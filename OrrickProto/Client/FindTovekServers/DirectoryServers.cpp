#include "OrrickProto/Client/FindTovekServers/DirectoryServers.h"

#include <algorithm>

#include "Common/Inc/Exceptions.h"
#include "Common/Misc/config/MainConfigDatabase.h"

namespace orrick {
namespace {

using common::IPAddrPort;
using common::IPAddrPorts;

constexpr std::uint16_t kDefaultPort = 5273;
constexpr char kBuiltInServers[] = "127.0.0.1:27030 127.0.0.2:27030";
constexpr char kFallbackHosts[] = "localhost:27030 127.0.0.3:27030";
constexpr char kUseFallbacksSetting[] = "GeneralDirectoryServer_UseDNSFallbacks";

IPAddrPorts ParseServers(std::string_view text) {
  return common::ParseIPAddrPortList(text, os::kAnyAddress, kDefaultPort);
}

}  // namespace

std::string ReadDirectoryServerSetting() {
  try {
    return common::GetMainConfigDatabase()->GetStringOrEmpty(kDirectoryServerSetting);
  } catch (const std::exception&) {
    return {};
  }
}

IPAddrPorts GetConfiguredDirectoryServers(std::string_view setting) {
  IPAddrPorts servers = ParseServers(setting);
  if (servers.empty()) {
    throw common::CRuntimeError("No IP:ports provided for GeneralDirectoryServers");
  }
  ShuffleIPAddrPorts(servers);
  return servers;
}

IPAddrPorts LoadDirectoryServerList(std::string_view setting) {
  try {
    return GetConfiguredDirectoryServers(setting);
  } catch (const std::exception&) {
    return common::ParseIPAddrPortList(kBuiltInServers, common::kAddressRequired,
                                       common::kPortRequired);
  }
}

IPAddrPorts GetDNSFallbackDirectoryServers(const common::CConfigTree& config) {
  const IPAddrPorts configured =
      GetConfiguredDirectoryServers(config.GetStringOrEmpty(kDirectoryServerSetting));
  if (config.GetString(kUseFallbacksSetting) != "enable") return {};

  IPAddrPorts fallbacks;
  try {
    fallbacks = ParseServers(kFallbackHosts);
  } catch (const common::CRuntimeError&) {
    return {};
  }
  std::erase_if(fallbacks, [&](const IPAddrPort& fallback) {
    return std::ranges::count(configured, fallback) > 0;
  });
  ShuffleIPAddrPorts(fallbacks);
  return fallbacks;
}

}  // namespace orrick
