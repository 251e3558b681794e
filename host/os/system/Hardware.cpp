#include "host/os/system/Hardware.h"

#include <mntent.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <set>

#if defined(__x86_64__)
#include <cpuid.h>
#endif

#include "Interfaces/Text.h"

namespace os {
namespace {

namespace fs = std::filesystem;

bool IsFixedDevice(std::string_view device) {
  if (!device.starts_with("/dev/") || device.starts_with("/dev/loop")) return false;
  std::error_code error;
  const fs::path facts = "/sys/class/block" / fs::canonical(device, error).filename();
  // A partition's flag is its disk's, one folder up.
  const auto flag =
      ReadFile(facts / "removable").value_or("") + ReadFile(facts / "../removable").value_or("");
  return text::ParseInt(flag) == 0;
}

std::optional<dev_t> FindVolume(const char* folder) {
  struct stat facts {};
  if (stat(folder, &facts) != 0) return std::nullopt;
  return facts.st_dev;
}

}  // namespace

#if defined(__x86_64__)

std::optional<CpuidRegisters> QueryCpuid(std::uint32_t leaf) {
  CpuidRegisters answer;
  if (!__get_cpuid(leaf, &answer.eax, &answer.ebx, &answer.ecx, &answer.edx)) return std::nullopt;
  return answer;
}

std::uint64_t ReadTimeStampCounter() {
  __builtin_ia32_lfence();
  const std::uint64_t count = __builtin_ia32_rdtsc();
  __builtin_ia32_lfence();
  return count;
}

#else

std::optional<CpuidRegisters> QueryCpuid(std::uint32_t) {
  return std::nullopt;
}

std::uint64_t ReadTimeStampCounter() {
  return 0;
}

#endif

std::uint64_t GetPhysicalMemoryBytes() {
  return static_cast<std::uint64_t>(std::max(sysconf(_SC_PHYS_PAGES), 0L) * sysconf(_SC_PAGESIZE));
}

std::optional<std::string> DescribeSystem() {
  utsname system{};
  if (uname(&system) != 0) return std::nullopt;
  return text::Format("%s %s %s", system.sysname, system.release, system.machine);
}

std::vector<DiskSpace> ListFixedDisks(const char* mountTable) {
  std::map<std::string, std::string> folderOfDevice;
  std::set<dev_t> volumes;
  const std::unique_ptr<FILE, int (*)(FILE*)> mounts(setmntent(mountTable, "re"), endmntent);
  while (const mntent* mount = mounts ? getmntent(mounts.get()) : nullptr) {
    const bool isRoot = std::string_view(mount->mnt_dir) == "/";
    if (isRoot || IsFixedDevice(mount->mnt_fsname)) {
      if (folderOfDevice.emplace(mount->mnt_fsname, mount->mnt_dir).second) {
        volumes.insert(FindVolume(mount->mnt_dir).value_or(0));
      }
    }
  }
  // Under a changed root the table may not list the volume of "/", which is still ours.
  const std::optional<dev_t> root = FindVolume("/");
  if (root && !volumes.contains(*root)) folderOfDevice.emplace("/", "/");

  std::vector<DiskSpace> disks;
  for (const auto& [device, folder] : folderOfDevice)
    disks.push_back(GetDiskSpace(folder));
  return disks;
}

std::optional<bool> IsCurrentVolumeNtfs() {
  constexpr long kOlderDriverMagic = 0x5346544E;
  constexpr long kNewerDriverMagic = 0x7366746E;
  struct statfs volume {};
  if (statfs(".", &volume) != 0) return std::nullopt;
  return volume.f_type == kOlderDriverMagic || volume.f_type == kNewerDriverMagic;
}

OpticalDrive FindOpticalDrive() {
  // The line has a column for each drive.
  constexpr std::string_view kHeading = "Can read DVD:";
  std::ifstream lines("/proc/sys/dev/cdrom/info");
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with(kHeading)) continue;
    if (line.find('1') != std::string::npos) return OpticalDrive::kDvd;
    if (line.find('0') != std::string::npos) return OpticalDrive::kCd;
  }
  return OpticalDrive::kNone;
}

}  // namespace os
