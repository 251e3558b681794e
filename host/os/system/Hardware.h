#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/os/files/Files.h"
#include "host/os/system/Processors.h"

// What this machine is made of.
namespace os {

struct CpuidRegisters {
  std::uint32_t eax = 0;
  std::uint32_t ebx = 0;
  std::uint32_t ecx = 0;
  std::uint32_t edx = 0;
};

// None when the processor lacks the instruction or the leaf.
std::optional<CpuidRegisters> QueryCpuid(std::uint32_t leaf);

// Read after all earlier instructions have ended. 0 on a processor without the counter.
std::uint64_t ReadTimeStampCounter();

std::uint64_t GetPhysicalMemoryBytes();

// The kernel's name, release and architecture.
std::optional<std::string> DescribeSystem();

// Each volume once, however often it is mounted, and always the volume of "/".
std::vector<DiskSpace> ListFixedDisks(const char* mountTable = "/proc/self/mounts");

// Of the current folder's volume; none when it cannot be asked.
std::optional<bool> IsCurrentVolumeNtfs();

enum class OpticalDrive { kNone = 0, kCd = 1, kDvd = 2 };

// The best of the machine's drives.
OpticalDrive FindOpticalDrive();

}  // namespace os
