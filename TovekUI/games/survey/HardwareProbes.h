#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "Interfaces/engine/EngineRecords.h"
#include "TovekUI/games/drivers/VideoAdapterInfo.h"
#include "host/os/network/IPAddress.h"
#include "host/os/system/Hardware.h"
#include "host/os/system/SystemFacts.h"

// What the hardware survey finds out. A probe that cannot tell gives 0, false or nothing, unless
// its comment says otherwise.

// The processor.

// All 0 when the processor lacks the instruction or the leaf.
os::CpuidRegisters RunCPUID(std::uint32_t leaf);

// Numbered by its bit in the processor's feature flags; 3DNow's is among the extended ones.
enum class CPUFeature { kRDTSC = 4, kCMOV = 15, kFCMOV = 16, kSSE = 25, kSSE2 = 26, k3DNow = 31 };
bool HasCPUFeature(CPUFeature feature);

// "Generic_x86" when the processor does not say.
std::string GetCPUVendor();
bool IsHyperThreadingCapable();
int GetLogicalProcessorsPerPackage();

struct ProcessorCounts {
  int physical = 1;
  int logical = 1;

  bool operator==(const ProcessorCounts&) const = default;
};
ProcessorCounts GetProcessorCounts(int reported = os::CountProcessors(),
                                   int perPackage = GetLogicalProcessorsPerPackage());

// Takes 1.25 seconds.
int GetCPUSpeedMHz();

// Memory, system and devices.

int GetPhysicalMemoryMB();
int GetTotalFixedDiskMB();
int GetLargestFreeDiskMB();
// True when there is no telling.
bool IsSystemVolumeNTFS();
os::OpticalDrive GetOpticalDriveType();
std::optional<os::IPAddress> GetLocalIPAddress();
// The primary adapter. Without one, the description says so.
VideoAdapterInfo ProbeDirect3D8Adapter();

std::string GetOSVersionString();
std::string FormatWindowsVersion(const os::PlatformVersion& version, std::uint32_t build,
                                 const std::string& servicePack);

// Texts and the registry.

// The survey sends a well-known vendor's name as a number from 1.
struct VideoVendor {
  int index = 0;
  std::size_t nameLength = 0;

  bool operator==(const VideoVendor&) const = default;
};
VideoVendor GetVideoVendorIndex(std::string_view description);

std::optional<int> GetLanguageIndex(std::string_view language);
std::string_view GetLanguageToken(std::string_view language);
inline constexpr std::string_view kInvalidLanguageToken = "TovekUI_QuarnSurvey_InvalidLanguage";

// The first of these values that exists. The base path ends in a backslash.
using ValueNames = std::initializer_list<std::string_view>;
std::optional<int> ReadRegistryIntegerFromList(std::string_view basePath, ValueNames names);
std::optional<std::string> ReadRegistryStringFromList(std::string_view basePath, ValueNames names);

// 32 hexadecimal digits that stand for the user.
std::string HashUserIdentity(const EngineUserIdentity& identity);

std::optional<std::size_t> FindTextNoCase(std::string_view whole, std::string_view part);
