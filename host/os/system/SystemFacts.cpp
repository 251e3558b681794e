/*
 * Answers questions about the running system from what the Linux kernel tells: uname, the
 * effective user, and the links and text files under /proc. Each query reads afresh and keeps
 * nothing between calls. What cannot be read shows as an empty optional, an empty name or a 0, so
 * callers must allow for these.
 */
#include "host/os/system/SystemFacts.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "Interfaces/Text.h"

namespace os {
namespace {

namespace fs = std::filesystem;

#if defined(__x86_64__)
constexpr std::uint16_t kArchitecture = 9;
#elif defined(__aarch64__)
constexpr std::uint16_t kArchitecture = 12;
#else
constexpr std::uint16_t kArchitecture = 0xFFFF;
#endif

std::string ExecutableName(const fs::path& processFolder) {
  std::error_code error;
  std::string name = fs::read_symlink(processFolder / "exe", error).filename();
  // Other users' processes show only the start of their name.
  if (error) std::getline(std::ifstream(processFolder / "comm"), name);
  return name;
}

}  // namespace

std::optional<PlatformVersion> QueryPlatformVersion() {
  utsname system{};
  PlatformVersion version;
  if (uname(&system) != 0) return std::nullopt;
  // A release such as "6.8.0-45-generic" gives major 6 and minor 8; a number that does not scan
  // keeps its 0.
  std::sscanf(system.release, "%u.%u", &version.major, &version.minor);
  return version;
}

ProcessorKind QueryProcessorKind() {
  // The level is that of the first processor listed, and 0 where the kernel writes no such line.
  return {kArchitecture,
          static_cast<std::uint16_t>(ReadSystemNumber("/proc/cpuinfo", "cpu family"))};
}

bool IsAdministrator() {
  return geteuid() == 0;
}

std::optional<std::vector<RunningProcess>> ListProcesses() {
  std::vector<RunningProcess> processes;
  std::error_code error;
  for (fs::directory_iterator entry("/proc", error); entry != end(entry); entry.increment(error)) {
    // The kernel names a process's folder by its id, so "1234" is taken, while a name that gives
    // no positive number is passed over.
    if (const int id = text::ParseInt(entry->path().filename().native()); id > 0) {
      processes.push_back({static_cast<std::uint32_t>(id), ExecutableName(entry->path())});
    }
  }
  return error ? std::nullopt : std::optional(processes);
}

int ReadSystemNumber(const fs::path& file, std::string_view name) {
  std::ifstream lines(file);
  for (std::string line; std::getline(lines, line);) {
    const auto fields = text::Split(line, ':');
    // The name must match whole once trimmed, since the kernel pads it before the colon.
    if (fields.size() > 1 && text::Trim(fields[0]) == name) return text::ParseInt(fields[1]);
  }
  return 0;
}

}  // namespace os
