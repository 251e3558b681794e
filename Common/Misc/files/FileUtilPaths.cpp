#include <algorithm>

#include "Common/Inc/ErrorCodeException.h"
#include "Common/Misc/files/FileUtil.h"
#include "Common/Misc/files/NativePath.h"
#include "Interfaces/Text.h"
#include "host/os/files/Folders.h"
#include "host/os/processes/LoadedModules.h"

namespace common {
namespace {

namespace fs = std::filesystem;

constexpr char kSeparators[] = "\\/";

constexpr std::string_view kDeviceNames[] = {"con",  "prn",  "aux",  "clock$", "nul",  "com1",
                                             "com2", "com3", "com4", "com5",   "com6", "com7",
                                             "com8", "com9", "lpt1", "lpt2",   "lpt3", "lpt4",
                                             "lpt5", "lpt6", "lpt7", "lpt8",   "lpt9"};

bool IsBlankOrDot(char c) {
  return c == ' ' || c == '.';
}

std::string FolderOfModule(const fs::path& file) {
  CheckPostCondition(CFileUtil::DirExists(file.parent_path()), "ReturnDirPathExists",
                     "DirExists( sCurrentExeDirPath )");
  return file.parent_path();
}

bool TryToEnter(const std::string& folder) {
  std::error_code error;
  fs::current_path(NativePath(folder), error);
  return !error;
}

}  // namespace

std::string CFileUtil::GetExePath() {
  std::string path = os::ExecutablePath();
  CheckPostCondition(!path.empty(), "ValidPathLen", "dwPathLen > 0 && dwPathLen < 260");
  return path;
}

std::string CFileUtil::GetExeDirPath() {
  return FolderOfModule(GetExePath());
}

std::string CFileUtil::GetModuleDirPath(const std::string& module) {
  if (module.empty()) return GetExeDirPath();
  if (const auto file = os::FindLoadedModule(module)) return FolderOfModule(*file);
  ThrowSystemError("Module " + module + " does not exist",
                   std::make_error_code(std::errc::no_such_file_or_directory));
}

std::string CFileUtil::GetCurrentDirectoryA() {
  std::error_code error;
  std::string folder = fs::current_path(error);
  Check(!error, "(::GetCurrentDirectoryA( 260, szCurDir )) != 0");
  return folder;
}

void CFileUtil::ChangeCurrentDirectory(const std::string& path) {
  CheckPreCondition(DirExists(path), "PathExists", "DirExists( sPath )");
  Check(TryToEnter(path), "(::SetCurrentDirectoryA( sPath.c_str() )) != 0");
}

void CFileUtil::SetCurrentDirectoryOrThrow(const std::string& path) {
  if (!TryToEnter(path)) throw CRuntimeError("SetCurrentDirectory() failed");
}

bool CFileUtil::IsFullPath(std::string_view path) {
  const char first = path.empty() ? '\0' : text::ToLower(path.front());
  const bool hasDrive = first >= 'a' && first <= 'z' && path.substr(1).starts_with(':');
  return path.substr(hasDrive ? 2 : 0).find_first_of(kSeparators) == 0;
}

CFileUtil::FolderAndName CFileUtil::SplitPath(std::string_view path) {
  const std::size_t last = path.find_last_of(kSeparators);
  if (last == path.npos) return {"", std::string(path)};
  return {std::string(path.substr(0, last)), std::string(path.substr(last + 1))};
}

bool CFileUtil::IsValidFileName(std::string_view name) {
  return !name.empty() && !IsBlankOrDot(name.front()) && !IsBlankOrDot(name.back()) &&
         std::ranges::none_of(name, text::IsControlCharacter) &&
         name.find_first_of("?;*<>|:\\/\"") == name.npos &&
         std::ranges::count(kDeviceNames, text::ToLower(name.substr(0, name.rfind('.')))) == 0;
}

}  // namespace common
