#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace os {

// Product, version, sub-version and build. All are 0 when the driver does not tell.
using DriverVersion = std::array<std::uint16_t, 4>;

struct VideoAdapter {
  std::uint32_t vendorId = 0;
  std::uint32_t deviceId = 0;
  std::uint32_t subsystemId = 0;
  std::uint32_t revision = 0;
  DriverVersion driverVersion{};
  std::string driverName;
  std::string description;

  bool operator==(const VideoAdapter&) const = default;
};

// Describes adapters that stand in for the machine's: "vendor:device:version:description", with
// hexadecimal ids and ';' between adapters. Any other text, such as "none", describes no adapter.
inline constexpr char kVideoAdapterVariable[] = "TOVEK_VIDEO_ADAPTER";

// The primary adapter comes first.
std::vector<VideoAdapter> ListVideoAdapters();

// The PCI adapters in the kernel's folder of display devices, named from a "pci.ids" list.
std::vector<VideoAdapter> ReadVideoAdapters(const std::filesystem::path& devicesFolder,
                                            const std::filesystem::path& namesFile);

}  // namespace os
