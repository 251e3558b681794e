#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A file or folder of a retail installation that is carried over into a game's folder.
struct AcquisitionCopyJob {
  std::string kind;
  std::filesystem::path origin;
  int appId = 0;
  std::string destination;  // Below the game's folder.
  int size = 0;
};

// What the user is buying or installing right now. The purchase wizard and the install wizard both
// reset it when they open, so only one of them may be open. Sizes are in megabytes.
class CAcquisitionSession {
 public:
  void Reset() { *this = {}; }

  // 0 for a plain install.
  int GetSubscriptionId() const { return subscriptionId_; }
  void SetSubscriptionId(int id) { subscriptionId_ = id; }
  bool IsPurchase() const { return subscriptionId_ != 0; }
  bool IsSubscriptionSubscribed() const;

  // The chosen games, and their caches: first those that not every account has.
  void AddApp(int appId);
  void ClearApps();
  std::span<const int> GetApps() const { return apps_; }
  std::span<const int> GetCaches() const { return caches_; }

  // The words that the game was asked to start with, for its launch once it is installed.
  const std::string& GetLaunchText() const { return launchText_; }
  void SetLaunchText(std::string_view text) { launchText_ = text; }

  // Disk space.
  void MeasureFreeSpace();
  int GetFreeSpace() const { return freeSpace_; }
  int GetTotalInstallSize() const;
  int GetFullInstallSize() const;  // The games' own caches, with a margin.
  int GetSpaceNeeded() const;      // The same, less the retail files.

  // A retail installation of one of the chosen games. Its folder is empty when there is none.
  bool DetectRetailInstall();
  const std::filesystem::path& GetRetailFolder() const { return retailFolder_; }
  // False moves the user's files, and deletes those of the file list.
  bool CopiesCustomContent() const { return copiesCustomContent_; }
  void SetCopiesCustomContent(bool copies) { copiesCustomContent_ = copies; }

  void AddCopyJob(AcquisitionCopyJob job) { copyJobs_.push_back(std::move(job)); }
  void RemoveCopyJobsOfKind(std::string_view kind);
  void ClearCopyJobs() { copyJobs_.clear(); }
  std::span<const AcquisitionCopyJob> GetCopyJobs() const { return copyJobs_; }

  // Adds what a list of paths names and the retail folder holds. Longer folders come first.
  void LoadFileList(std::string_view listName);
  std::span<const std::filesystem::path> GetFiles() const { return retailFiles_; }
  std::span<const std::filesystem::path> GetFolders() const { return retailFolders_; }

 private:
  int subscriptionId_ = 0;
  std::vector<int> apps_;
  std::vector<int> caches_;
  std::string launchText_;
  int freeSpace_ = 0;

  std::filesystem::path retailFolder_;
  bool copiesCustomContent_ = true;
  std::vector<AcquisitionCopyJob> copyJobs_;
  std::vector<std::filesystem::path> retailFiles_;
  std::vector<std::filesystem::path> retailFolders_;
  std::uintmax_t retailBytes_ = 0;
};

CAcquisitionSession& GetAcquisitionSession();
