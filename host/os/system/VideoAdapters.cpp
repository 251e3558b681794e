/*
 * Lists the video adapters, either from a setting in the environment or from the kernel's folder
 * of display devices. For a real device, the ids, driver and version come from small files beside
 * it, and its description from a "pci.ids" list. The primary adapter is put first there, while a
 * setting keeps the order in which it was written. Unreadable numbers become 0, and a device
 * without a vendor is left out.
 */
#include "host/os/system/VideoAdapters.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <set>

#include "Interfaces/HexText.h"
#include "host/os/files/Files.h"
#include "host/os/processes/Environment.h"

namespace os {
namespace {

namespace fs = std::filesystem;

// The subsystem's device takes the upper 16 bits and its vendor the lower: device 0x1234 of vendor
// 0x5678 gives 0x12345678.
constexpr int kSubsystemDeviceShift = 16;

// The last number is the build, however few there are.
DriverVersion ParseVersion(std::string_view dotted) {
  DriverVersion version{};
  std::vector<std::string_view> numbers = text::Split(dotted, '.');
  if (numbers.size() > version.size()) numbers.resize(version.size());
  // Both are walked from the end, so that short versions are padded in front: "535.129.3" becomes
  // {0, 535, 129, 3}. Of more than four numbers, the first four are kept.
  std::transform(numbers.rbegin(), numbers.rend(), version.rbegin(), [](std::string_view number) {
    return static_cast<std::uint16_t>(text::ParseInt(number));
  });
  return version;
}

std::vector<VideoAdapter> ParseAdapters(std::string_view setting) {
  enum Field { kVendor, kDevice, kVersion, kDescription, kFieldCount };
  std::vector<VideoAdapter> adapters;
  for (const std::string_view entry : text::Split(setting, ';')) {
    const std::vector<std::string_view> fields = text::Split(entry, ':');
    // An entry needs exactly four fields, so a description cannot hold a ':' and "none" is passed
    // over. For instance, "1a2b:3c4d:7.5:Test" gives the version {0, 0, 7, 5} and leaves the
    // subsystem, revision and driver name at their defaults.
    if (fields.size() != kFieldCount) continue;
    adapters.push_back({.vendorId = text::ParseHex(fields[kVendor]).value_or(0),
                        .deviceId = text::ParseHex(fields[kDevice]).value_or(0),
                        .driverVersion = ParseVersion(fields[kVersion]),
                        .description = std::string(fields[kDescription])});
  }
  return adapters;
}

std::uint32_t ReadNumber(const fs::path& file) {
  return text::ParseHex(ReadFile(file).value_or("")).value_or(0);
}

// In the list, the lines of a vendor's devices follow its own, indented.
std::string Describe(const VideoAdapter& adapter, const fs::path& namesFile) {
  // Ids are matched at the start of a line in four lower-case digits, followed by the list's two
  // spaces. A device's key begins with one tab, so the subsystem lines, which have two, do not
  // match it.
  const std::string vendorKey = text::Format("%04x  ", adapter.vendorId);
  const std::string deviceKey = text::Format("\t%04x  ", adapter.deviceId);
  std::optional<std::string> vendor;
  std::ifstream lines(namesFile);
  for (std::string line; std::getline(lines, line);) {
    if (!vendor) {
      if (line.starts_with(vendorKey)) vendor = line.substr(vendorKey.size());
    } else if (line.starts_with(deviceKey)) {
      return *vendor + ' ' + line.substr(deviceKey.size());
    } else if (!line.starts_with('\t') && !line.starts_with('#')) {
      // The next vendor's line ends the search, because the same device id may stand for something
      // else there.
      break;
    }
  }
  // Without a line for the device, the ids themselves complete the name; without one for the
  // vendor either, the driver's name leads.
  return vendor.value_or(adapter.driverName) +
         text::Format(" (%04X:%04X)", adapter.vendorId, adapter.deviceId);
}

VideoAdapter ReadAdapter(const fs::path& device) {
  std::error_code noDriver;
  // The description stays empty here, for `Describe` needs the finished ids and driver name.
  return {.vendorId = ReadNumber(device / "vendor"),
          .deviceId = ReadNumber(device / "device"),
          .subsystemId = ReadNumber(device / "subsystem_device") << kSubsystemDeviceShift |
                         ReadNumber(device / "subsystem_vendor"),
          .revision = ReadNumber(device / "revision"),
          .driverVersion = ParseVersion(ReadFile(device / "driver/module/version").value_or("")),
          .driverName = fs::read_symlink(device / "driver", noDriver).filename()};
}

// "card0", but not its connectors, such as "card0-DP-1".
bool IsCard(std::string_view name) {
  return name.starts_with("card") && name.find('-') == std::string_view::npos;
}

}  // namespace

std::vector<VideoAdapter> ListVideoAdapters() {
  // A setting replaces the machine's devices altogether, even when it describes no adapter.
  if (const auto setting = GetEnvironment(kVideoAdapterVariable)) return ParseAdapters(*setting);
  std::error_code error;
  const fs::path names = "/usr/share/hwdata/pci.ids";
  return ReadVideoAdapters("/sys/class/drm",
                           fs::exists(names, error) ? names : "/usr/share/misc/pci.ids");
}

std::vector<VideoAdapter> ReadVideoAdapters(const fs::path& devicesFolder,
                                            const fs::path& namesFile) {
  // A folder is read in no fixed order; the set sorts the paths, so that the result is the same
  // each time. The order is that of text: "card10" comes before "card2".
  std::set<fs::path> devices;
  std::error_code error;
  for (fs::directory_iterator entry(devicesFolder, error); entry != end(entry);
       entry.increment(error)) {
    if (IsCard(entry->path().filename().native())) devices.insert(entry->path() / "device");
  }

  std::vector<VideoAdapter> adapters;
  for (const fs::path& device : devices) {
    VideoAdapter adapter = ReadAdapter(device);
    // Display devices that are not on the PCI bus have no vendor file, and so read as 0.
    if (adapter.vendorId == 0) continue;
    adapter.description = Describe(adapter, namesFile);
    const bool isPrimary = ReadNumber(device / "boot_vga") != 0;
    // If card1 is the primary adapter, the result is card1, card0.
    adapters.insert(isPrimary ? adapters.begin() : adapters.end(), std::move(adapter));
  }
  return adapters;
}

}  // namespace os
