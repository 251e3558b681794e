#pragma once

#include <filesystem>
#include <string>
#include <vector>

// What a backup holds and where it goes. Sizes are in megabytes.
struct BackupPlan {
  static constexpr int kCdSize = 640;
  static constexpr int kDvdSize = 4700;

  // Takes the games, and with them each of their caches once.
  void ChooseGames(std::vector<int> chosenAppIds);

  // Disks count from 1.
  std::filesystem::path GetTemporaryPath(int disk) const;
  std::filesystem::path GetFinalPath(int disk, int diskCount) const;
  // Whether the folder holds any disk of a backup with this name, in any letter case.
  bool IsNameTaken() const;

  std::vector<int> appIds;
  std::vector<int> cacheIds;
  int totalSize = 0;
  int diskSize = kDvdSize;
  std::string folder;
  std::string archiveName;
};
