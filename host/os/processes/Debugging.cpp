#include "host/os/processes/Debugging.h"

#include <execinfo.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <memory>

#include "host/os/files/FileCopy.h"
#include "host/os/system/SystemFacts.h"

namespace os {
namespace {

constexpr int kDeepestBacktrace = 128;

}  // namespace

void BreakIntoDebugger() {
  if (ReadSystemNumber("/proc/self/status", "TracerPid") != 0) raise(SIGTRAP);
}

void AbortProcess(int exitStatus) {
  struct sigaction action {};
  if (sigaction(SIGABRT, nullptr, &action) == 0 && action.sa_handler != SIG_DFL) raise(SIGABRT);
  _exit(exitStatus);
}

std::uint32_t CurrentProcessId() {
  return getpid();
}

std::uint32_t CurrentThreadId() {
  return gettid();
}

std::string Backtrace() {
  std::array<void*, kDeepestBacktrace> frames{};
  const int count = backtrace(frames.data(), kDeepestBacktrace);
  const std::unique_ptr<char*[], decltype(&std::free)> names(
      backtrace_symbols(frames.data(), count), &std::free);
  std::string lines;
  for (int i = 0; names && i < count; ++i)
    lines.append(names[i]).push_back('\n');
  return lines;
}

std::optional<std::string> MemoryMap(std::uint32_t processId) {
  std::ifstream file("/proc/" + std::to_string(processId) + "/maps");
  std::string map;
  return std::getline(file, map, '\0') ? std::optional(map) : std::nullopt;
}

bool WriteNewPrivateFile(const std::filesystem::path& path, std::string_view content) {
  NewFile file(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  return file.IsOpen() && file.Write(content) && file.Keep();
}

}  // namespace os
