#include "TovekUI/games/survey/HardwareProbes.h"

#include <algorithm>
#include <limits>

#include "Common/Misc/Md5.h"
#include "Common/Network/datagram/MsgBuffer.h"
#include "Common/Network/datagram/NetAPI.h"
#include "Interfaces/Text.h"
#include "TovekUI/shared/RegistryValue.h"

namespace {

// The servers know these by their place. A name comes before any shorter one that it begins with.
constexpr std::string_view kVideoVendors[] = {
    "3Dfx Interactive Inc.",
    "ATI Technologies Inc.",
    "Imagination Technologies",
    "Intel Intel",
    "Matrox Graphics Inc.",
    "Microsoft Corporation GDI Generic",
    "NVIDIA Corporation GeForce",
    "NVIDIA Corporation RIVA",
    "NVIDIA Corporation",
    "S3 Savage",
    "S3 Incorporated",
    "S3 Graphics, Incorporated",
};

struct SurveyLanguage {
  std::string_view name;
  std::string_view token;
};

// These too.
constexpr SurveyLanguage kLanguages[] = {
    {"english", "TovekUI_English"},
    {"french", "TovekUI_French"},
    {"german", "TovekUI_German"},
    {"italian", "TovekUI_Italian"},
    {"korean", "TovekUI_Korean_Teen"},
    {"koreana", "TovekUI_Korean"},
    {"schinese", "TovekUI_Simplified_Chinese"},
    {"spanish", "TovekUI_Spanish"},
    {"tchinese", "TovekUI_Traditional_Chinese"},
};

int ToMegabytes(std::uint64_t bytes) {
  constexpr std::uint64_t kMegabyte = 1 << 20;
  return static_cast<int>(
      std::min<std::uint64_t>(bytes / kMegabyte, std::numeric_limits<int>::max()));
}

std::string FormatWindows9x(const os::PlatformVersion& version, const std::string& servicePack) {
  constexpr std::uint32_t kMajor = 4;
  enum Minor : std::uint32_t { k95 = 0, k98 = 10, kMe = 90 };
  if (version.major != kMajor) return "";
  const char edition = servicePack.size() > 1 ? servicePack[1] : ' ';
  if (version.minor == k95) return edition == 'B' || edition == 'C' ? "95 OSR2 " : "95 ";
  if (version.minor == k98) return edition == 'A' ? "98 SE " : "98 ";
  return version.minor == kMe ? "Me " : "";
}

std::string NameWindowsNT(const os::PlatformVersion& version) {
  constexpr std::uint32_t kMajorOf2000 = 5;
  if (version.major < kMajorOf2000) {
    return text::Format("NT version %u.%u ", version.major, version.minor);
  }
  if (version.major > kMajorOf2000 || version.minor > 1) return "";
  return version.minor == 0 ? "2000 " : "XP ";
}

template <typename Value>
std::optional<Value> ReadFirst(std::string_view basePath, ValueNames names,
                               std::optional<Value> (RegistryValue::*read)() const) {
  for (const std::string_view name : names) {
    if (auto value = (RegistryValue(std::string(basePath).append(name)).*read)()) return value;
  }
  return std::nullopt;
}

}  // namespace

int GetPhysicalMemoryMB() {
  return ToMegabytes(os::GetPhysicalMemoryBytes());
}

int GetTotalFixedDiskMB() {
  std::uint64_t total = 0;
  for (const os::DiskSpace& disk : os::ListFixedDisks())
    total += disk.totalBytes;
  return ToMegabytes(total);
}

int GetLargestFreeDiskMB() {
  std::uint64_t largest = 0;
  for (const os::DiskSpace& disk : os::ListFixedDisks())
    largest = std::max(largest, disk.freeBytes);
  return ToMegabytes(largest);
}

bool IsSystemVolumeNTFS() {
  return os::IsCurrentVolumeNtfs().value_or(true);
}

os::OpticalDrive GetOpticalDriveType() {
  return os::FindOpticalDrive();
}

std::optional<os::IPAddress> GetLocalIPAddress() {
  const std::optional<common::NetAddress> host = common::GetNetAPI().GetLocalHostAddress();
  return host ? std::optional(host->endpoint.address) : std::nullopt;
}

VideoAdapterInfo ProbeDirect3D8Adapter() {
  const std::vector<os::VideoAdapter> adapters = os::ListVideoAdapters();
  return VideoAdapterInfo(adapters.empty() ? os::VideoAdapter{.description = "No adapter detected"}
                                           : adapters.front());
}

std::string GetOSVersionString() {
  return os::DescribeSystem().value_or("Unable to get Version");
}

std::string FormatWindowsVersion(const os::PlatformVersion& version, std::uint32_t build,
                                 const std::string& servicePack) {
  switch (version.platform) {
    case os::Platform::kWin32s:
      return "Win32s ";
    case os::Platform::kWindows9x:
      return FormatWindows9x(version, servicePack);
    case os::Platform::kWindowsNT:
      return NameWindowsNT(version) + servicePack +
             text::Format(" (Build %d)", static_cast<std::uint16_t>(build));
    default:
      return "";
  }
}

VideoVendor GetVideoVendorIndex(std::string_view description) {
  int index = 0;
  for (const std::string_view name : kVideoVendors) {
    ++index;
    if (text::StartsWithNoCase(description, name)) return {index, name.size()};
  }
  return {};
}

std::optional<int> GetLanguageIndex(std::string_view language) {
  for (int index = 0; index < std::ssize(kLanguages); ++index) {
    if (text::EqualsNoCase(kLanguages[index].name, language)) return index;
  }
  return std::nullopt;
}

std::string_view GetLanguageToken(std::string_view language) {
  const std::optional<int> index = GetLanguageIndex(language);
  return index ? kLanguages[*index].token : kInvalidLanguageToken;
}

std::optional<int> ReadRegistryIntegerFromList(std::string_view basePath, ValueNames names) {
  return ReadFirst(basePath, names, &RegistryValue::GetInt);
}

std::optional<std::string> ReadRegistryStringFromList(std::string_view basePath, ValueNames names) {
  return ReadFirst(basePath, names, &RegistryValue::GetString);
}

std::string HashUserIdentity(const EngineUserIdentity& identity) {
  common::CMsgBuffer fields;
  fields.WriteInt16(identity.instance);
  fields.WriteInt32(static_cast<std::int32_t>(identity.accountLow));
  fields.WriteInt32(static_cast<std::int32_t>(identity.accountHigh));
  return common::MD5ToHexString(common::MD5Of(fields.GetData()));
}

std::optional<std::size_t> FindTextNoCase(std::string_view whole, std::string_view part) {
  const std::size_t place = text::ToLower(whole).find(text::ToLower(part));
  return place == std::string::npos ? std::nullopt : std::optional(place);
}
