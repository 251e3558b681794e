#include "TovekUI/games/backup/BackupPlan.h"

#include <algorithm>

#include "Interfaces/Text.h"
#include "TovekUI/document/TovekDoc.h"
#include "host/os/files/Paths.h"

namespace {

std::string NumberedName(const std::string& archiveName, int disk) {
  return text::Format("%s disk %d%s", archiveName.c_str(), disk, disk == 1 ? ".exe" : ".dat");
}

std::string SingleName(const std::string& archiveName) {
  return archiveName + ".exe";
}

}  // namespace

void BackupPlan::ChooseGames(std::vector<int> chosenAppIds) {
  appIds = std::move(chosenAppIds);
  cacheIds.clear();
  totalSize = 0;
  for (const int appId : appIds) {
    const CGameInfo* game = GetTovekDoc().FindGame(appId);
    if (!game) continue;
    for (const int cacheId : game->GetDependencies()) {
      if (std::ranges::count(cacheIds, cacheId) != 0) continue;
      cacheIds.push_back(cacheId);
      if (const CAppRecord* cache = GetTovekDoc().FindAppRecord(cacheId))
        totalSize += cache->GetCacheSize();
    }
  }
}

std::filesystem::path BackupPlan::GetTemporaryPath(int disk) const {
  return os::ResolvePath(folder) / text::Format("~backuptemp_disk%d.tmp", disk);
}

std::filesystem::path BackupPlan::GetFinalPath(int disk, int diskCount) const {
  return os::ResolvePath(folder) /
         (diskCount == 1 ? SingleName(archiveName) : NumberedName(archiveName, disk));
}

bool BackupPlan::IsNameTaken() const {
  return std::ranges::any_of(os::FindFiles(folder + "/*"), [this](const auto& entry) {
    const std::string name = entry.path().filename();
    const int disk = text::ParseInt(name.substr(name.rfind(' ') + 1));
    return text::EqualsNoCase(name, SingleName(archiveName)) ||
           text::EqualsNoCase(name, NumberedName(archiveName, disk));
  });
}
