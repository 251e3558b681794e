#include "Common/Misc/StaticWin32Helper.h"

#include "Common/Inc/Assert.h"
#include "Common/Inc/Exceptions.h"
#include "Common/Misc/files/FileUtil.h"
#include "Interfaces/Text.h"
#include "host/os/desktop/MessageBox.h"
#include "host/os/files/Folders.h"

namespace common {
namespace {

using enum WindowsVersionIndex;
using enum os::Platform;

constexpr char kFontsFolder[] = "/usr/share/fonts";
constexpr std::uint32_t kLastMajorOfNT = 4;
constexpr std::size_t kLongestVersionName = 6;

struct KnownVersion {
  os::PlatformVersion version;
  WindowsVersionIndex index;
  const char* name;
};

constexpr KnownVersion kKnownVersions[] = {
    {{kWindows9x, 4, 0}, k95, "95"},  {{kWindows9x, 4, 10}, k98, "98"},
    {{kWindows9x, 4, 90}, kME, "ME"}, {{kWindowsNT, 5, 0}, k2000, "2000"},
    {{kWindowsNT, 5, 1}, kXP, "XP"},  {{kWindowsNT, 5, 2}, k2003, "2003"},
    {{kWindowsNT, 6, 0}, kLH, "LH"},
};

void ShowError(const char* message) {
  os::ShowMessageBox({"Error", message});
}

}  // namespace

std::optional<std::string> CStaticWin32Helper::GetSystemDrive() {
  if (const auto fonts = CallSHGetFolderPath(ShellFolder::kFonts)) {
    return std::filesystem::path(*fonts).root_path();
  }
  ShowError("Could not determine system drive");
  return std::nullopt;
}

std::string CStaticWin32Helper::GetDefaultProgramFilesPath(const std::string& systemDrive) {
  std::string path = systemDrive + "Program Files";
  if (!CFileUtil::DirExists(path)) ShowError("Default path could not be set.\nUse Browse button");
  return path;
}

std::optional<std::string> CStaticWin32Helper::CallSHGetFolderPath(ShellFolder folder) {
  switch (folder) {
    case ShellFolder::kDesktop:
      return os::DesktopFolder();
    case ShellFolder::kPersonal:
      return os::HomeFolder();
    case ShellFolder::kApplicationData:
      return os::DataHome();
    case ShellFolder::kFonts:
      if (CFileUtil::DirExists(kFontsFolder)) return kFontsFolder;
  }
  return std::nullopt;
}

WindowsVersion CStaticWin32Helper::GetWindowsVersion(
    const std::optional<os::PlatformVersion>& version) {
  if (!version) return {kUnknown, "unknown"};
  if (version->platform == kWin32s) return {k31, "3.1"};
  if (version->platform == kWindowsNT && version->major <= kLastMajorOfNT) return {kNT, "NT"};
  for (const KnownVersion& known : kKnownVersions) {
    if (known.version == version) return {known.index, known.name};
  }
  return {kUnknown, text::Format("%.2x%.2x%.2x", static_cast<std::uint32_t>(version->platform),
                                 version->major, version->minor)
                        .substr(0, kLongestVersionName)};
}

std::uint32_t CStaticWin32Helper::FindProcessIdByExeName(const std::string& name) {
  RequirePreCondition(!name.empty(), "NonNullName", "!sName.empty()");
  const auto processes = os::ListProcesses();
  if (!processes) throw CRuntimeError("Call to CreateToolhelp32Snapshot() failed");
  for (const os::RunningProcess& process : *processes) {
    if (text::EqualsNoCase(process.executableName, name)) return process.id;
  }
  return 0;
}

bool CStaticWin32Helper::PostMessageToDialogWindow(const std::string&, std::uint32_t) {
  return false;
}

void CStaticWin32Helper::BringDialogWindowToFront(const std::string& title) {
  throw CRuntimeError::Format("Could not find a window named %s.", title.c_str());
}

}  // namespace common
