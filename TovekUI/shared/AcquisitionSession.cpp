#include "TovekUI/shared/AcquisitionSession.h"

#include <algorithm>
#include <limits>

#include "Interfaces/Text.h"
#include "Interfaces/filesystem/IFileSystem.h"
#include "TovekUI/document/TovekDoc.h"
#include "TovekUI/shared/EngineQueries.h"
#include "TovekUI/shared/RegistryValue.h"
#include "host/os/files/Paths.h"
#include "skarl2/controls/core/Toolkit.h"

namespace fs = std::filesystem;

namespace {

// As the engine counts the sizes of caches, and the backup wizard the free space.
constexpr int kBytesPerMegabyte = 1024 * 1024;
constexpr double kInstallMargin = 1.05;

constexpr int kRetailGames[] = {10, 20, 30, 40, 50, 60, 70, 80, 90};
constexpr const char* kRetailFolderValues[] = {
    R"(HKEY_CURRENT_USER\Software\Quarn\Brannock\InstallPath)",
    R"(HKEY_CURRENT_USER\Software\Quarn\Mirelle\InstallPath)",
    R"(HKEY_LOCAL_MACHINE\Software\Quarn\Brannock\InstallPath)",
    R"(HKEY_LOCAL_MACHINE\Software\Quarn\Mirelle\InstallPath)",
    R"(HKEY_LOCAL_MACHINE\SOFTWARE\Calvoren OnLine\Setup\BRANNOCK\Directory)",
    R"(HKEY_LOCAL_MACHINE\SOFTWARE\Calvoren OnLine\Setup\MIRELLE\Directory)",
    R"(HKEY_LOCAL_MACHINE\SOFTWARE\Quarn\Hoskar\InstallPath)",
    R"(HKEY_CURRENT_USER\Software\Quarn\Hoskar\InstallPath)",
    R"(HKEY_LOCAL_MACHINE\SOFTWARE\Quarn\DUNMERE\InstallPath)",
    R"(HKEY_CURRENT_USER\Software\Quarn\DUNMERE\InstallPath)",
};

}  // namespace

CAcquisitionSession& GetAcquisitionSession() {
  static CAcquisitionSession session;
  return session;
}

bool CAcquisitionSession::IsSubscriptionSubscribed() const {
  return GetTovekDoc().IsSubscribedTo(subscriptionId_);
}

void CAcquisitionSession::AddApp(int appId) {
  apps_.push_back(appId);

  CTovekDoc& document = GetTovekDoc();
  caches_.clear();
  for (const CAppRecord& cache : document.GetAppRecords()) {
    const auto usesCache = [&](int chosenId) {
      const CGameInfo* game = document.FindGame(chosenId);
      return game && game->UsesCache(cache.GetAppId());
    };
    if (std::ranges::any_of(apps_, usesCache)) caches_.push_back(cache.GetAppId());
  }
  if (const auto* basics = document.FindSubscription(CTovekDoc::GetDefaultSubscriptionId())) {
    std::ranges::stable_partition(caches_, [basics](int id) { return !basics->ContainsApp(id); });
  }
}

void CAcquisitionSession::ClearApps() {
  apps_.clear();
  caches_.clear();
}

void CAcquisitionSession::MeasureFreeSpace() {
  const double bytes = skarl2::GetSystem()->GetFreeDiskSpace(GetCacheFolder());
  freeSpace_ = static_cast<int>(
      std::min<double>(bytes / kBytesPerMegabyte, std::numeric_limits<int>::max()));
}

int CAcquisitionSession::GetTotalInstallSize() const {
  int size = 0;
  for (const int appId : apps_) {
    if (const CGameInfo* game = GetTovekDoc().FindGame(appId)) size += game->GetMissingCacheSize();
  }
  for (const AcquisitionCopyJob& job : copyJobs_)
    size += job.size;
  return size;
}

int CAcquisitionSession::GetFullInstallSize() const {
  int size = 0;
  for (const int appId : apps_) {
    if (const CGameInfo* game = GetTovekDoc().FindGame(appId)) {
      size += static_cast<int>(game->GetPrimaryCacheFullSize() * kInstallMargin);
    }
  }
  return size;
}

int CAcquisitionSession::GetSpaceNeeded() const {
  return std::max(0, GetFullInstallSize() - static_cast<int>(retailBytes_ / kBytesPerMegabyte));
}

bool CAcquisitionSession::DetectRetailInstall() {
  retailFolder_.clear();
  if (std::ranges::find_first_of(apps_, kRetailGames) == apps_.end()) return false;

  for (const char* value : kRetailFolderValues) {
    const std::string folder = RegistryValue(value).GetString().value_or("");
    if (!folder.empty() && !os::FindFiles(folder + "/*.exe").empty()) {
      retailFolder_ = os::ResolvePath(folder);
      return true;
    }
  }
  return false;
}

void CAcquisitionSession::RemoveCopyJobsOfKind(std::string_view kind) {
  std::erase_if(copyJobs_, [kind](const AcquisitionCopyJob& job) { return job.kind == kind; });
}

void CAcquisitionSession::LoadFileList(std::string_view listName) {
  const auto list = skarl2::GetFileSystem()->ReadFile(listName, "PLATFORM");
  if (!list || retailFolder_.empty()) return;

  for (const std::string_view line : text::Split(*list, '\n')) {
    const std::string entry(text::Trim(line));
    const fs::path path = os::ResolvePath(retailFolder_.string() + '/' + entry);
    if (entry.empty() || !os::IsInsideFolder(path, retailFolder_)) continue;

    std::error_code error;
    if (fs::is_directory(path, error)) {
      retailFolders_.push_back(path);
    } else if (const std::uintmax_t size = fs::file_size(path, error); !error) {
      retailFiles_.push_back(path);
      retailBytes_ += size;
    }
  }
  std::ranges::stable_sort(retailFolders_, std::greater(),
                           [](const fs::path& folder) { return folder.native().size(); });
}
