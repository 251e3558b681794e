#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "host/os/system/SystemFacts.h"

namespace common {

// Not in order of release.
enum class WindowsVersionIndex : std::int32_t {
  kUnknown = -1,
  k31,
  kNT,
  k2000,
  kXP,
  k95,
  k98,
  kME,
  k2003,
  kLH,
};

struct WindowsVersion {
  WindowsVersionIndex index = WindowsVersionIndex::kUnknown;
  std::string name;
};

// The shell's folder ids that have a counterpart here.
enum class ShellFolder { kDesktop = 0, kPersonal = 5, kFonts = 0x14, kApplicationData = 0x1A };

// Facts about the system, its processes and its dialog windows.
class CStaticWin32Helper {
 public:
  CStaticWin32Helper() = delete;

  // These two show a message box when the drive or the folder is not there.
  static std::optional<std::string> GetSystemDrive();
  static std::string GetDefaultProgramFilesPath(const std::string& systemDrive);

  static std::optional<std::string> CallSHGetFolderPath(ShellFolder folder);

  // A version that is not known is named by its three numbers in hexadecimal.
  static WindowsVersion GetWindowsVersion(
      const std::optional<os::PlatformVersion>& version = os::QueryPlatformVersion());

  static os::ProcessorKind GetProcessorInfo() { return os::QueryProcessorKind(); }
  static bool IsCurrentUserAdministrator() { return os::IsAdministrator(); }

  // By the file's name alone, in any case; 0 when there is no such process.
  static std::uint32_t FindProcessIdByExeName(const std::string& name);

  // Other programs' dialogs are out of reach on this system: the first answers false and the second
  // throws, as for a title that no window bears.
  static bool PostMessageToDialogWindow(const std::string& title, std::uint32_t message);
  static void BringDialogWindowToFront(const std::string& title);
};

}  // namespace common
