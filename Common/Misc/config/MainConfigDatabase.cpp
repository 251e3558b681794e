#include "Common/Misc/config/MainConfigDatabase.h"

#include <optional>
#include <string>

#include "Common/Misc/files/FileUtil.h"
#include "host/os/processes/Environment.h"

namespace common {
namespace {

constexpr char kFileName[] = "Tovek.cfg";
constexpr char kPathVariable[] = "TOVEK_CLIENT_CONFIG_FILE";

constexpr char kBuiltInText[] =
    "ActivityLogEnable=enable\n"
    "ActivityLogCreateMode=append\n"
    "ActivityLogFlushMode=flush\n"
    "ActivityLogDate=enable\n"
    "ActivityLogGroupCsComm=enable\n"
    "ActivityLogContextCsCommConnectionPool=enable\n"
    "ActivityLogContextCsCommConnection=enable\n"
    "ActivityLogContextCsCommSession=enable\n";

std::optional<std::string> FindConfigFile() {
  const std::string besideExecutable = CFileUtil::GetExeDirPath() + '/' + kFileName;
  if (CFileUtil::FileExists(besideExecutable)) return besideExecutable;

  if (CFileUtil::FileExists(kFileName)) {
    const std::string folder = CFileUtil::GetCurrentDirectoryA();
    return folder.empty() ? kFileName : folder + '/' + kFileName;
  }

  const std::optional<std::string> named = os::GetEnvironment(kPathVariable);
  if (named && CFileUtil::FileExists(*named)) return named;
  return std::nullopt;
}

}  // namespace

std::unique_ptr<CMainConfigDatabase> CMainConfigDatabase::Load() {
  const auto path = FindConfigFile();
  return std::make_unique<CMainConfigDatabase>(path.value_or(kBuiltInText),
                                               path ? ConfigSource::kFile : ConfigSource::kText);
}

ThreadSafeCountedPtr<CMainConfigDatabase> GetMainConfigDatabase() {
  static const ThreadSafeCountedPtr<CMainConfigDatabase> database = CMainConfigDatabase::Load();
  return database;
}

}  // namespace common
