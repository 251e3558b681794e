#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The system, its user and its processes, numbered as Windows numbers them.
namespace os {

enum class Platform : std::uint32_t { kWin32s, kWindows9x, kWindowsNT, kOther };

struct PlatformVersion {
  Platform platform = Platform::kOther;
  std::uint32_t major = 0;
  std::uint32_t minor = 0;

  bool operator==(const PlatformVersion&) const = default;
};

// The kernel's version, on Platform::kOther.
std::optional<PlatformVersion> QueryPlatformVersion();

struct ProcessorKind {
  std::uint16_t architecture = 0;
  std::uint16_t level = 0;  // The family.
};
ProcessorKind QueryProcessorKind();

bool IsAdministrator();

struct RunningProcess {
  std::uint32_t id = 0;
  std::string executableName;
};
std::optional<std::vector<RunningProcess>> ListProcesses();

// The number in the first "name: number" line of one of the kernel's text files; else 0.
int ReadSystemNumber(const std::filesystem::path& file, std::string_view name);

}  // namespace os
