#pragma once

#include <cstdint>
#include <string>

#include "host/os/system/VideoAdapters.h"

// A video adapter and its driver, as the driver page and the reports carry them.
struct VideoAdapterInfo {
  VideoAdapterInfo() = default;
  explicit VideoAdapterInfo(const os::VideoAdapter& adapter);

  // The family of systems that the driver is made for.
  int GetDriverProduct() const;
  std::uint32_t GetDriverBuild() const;
  bool IsDriverVersionKnown() const { return versionHigh != 0 || versionLow != 0; }
  // Its four numbers, with dots between them.
  std::string FormatDriverVersion() const;

  std::uint32_t vendorId = 0;
  std::uint32_t deviceId = 0;
  std::uint32_t versionHigh = 0;  // Product and version, 16 bits each.
  std::uint32_t versionLow = 0;   // Sub-version and build.
  std::uint32_t subsystemId = 0;
  std::uint32_t revision = 0;
  std::uint32_t whqlLevel = 0;  // 0 for a driver without that certificate.
  std::string driverName;
  std::string description;
};

enum DriverProduct { kProductWindows98 = 4, kProductWindows2000 = 5, kProductWindowsXP = 6 };
