#include "Common/Inc/ErrorCodeException.h"
#include "Common/Inc/ScopeGuard.h"
#include "Common/Misc/files/FileUtil.h"
#include "Common/Misc/files/NativePath.h"
#include "host/os/files/FileCopy.h"
#include "host/os/files/Paths.h"

namespace common {
namespace {

namespace fs = std::filesystem;

constexpr double kAllPercent = 100;
constexpr char kCopyFailed[] = "CopyFile failed";

std::uint64_t SizeOfTree(const fs::path& folder) {
  std::uint64_t total = 0;
  for (const fs::path& entry : ListFolder(folder)) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(entry, error);
    if (fs::is_directory(status)) total += SizeOfTree(entry);
    if (fs::is_regular_file(status)) total += fs::file_size(entry, error);
    if (error) ThrowSystemError("Failed to get file attributes", error);
  }
  return total;
}

void RefuseDestinationInside(const fs::path& source, const fs::path& destination) {
  if (os::IsInsideFolder(destination, source)) {
    throw CRuntimeError("The destination lies inside the source");
  }
}

// One copy of a tree. A file that would replace another waits under a spare name until all is
// copied, so that a failure on the way changes nothing that was there.
class TreeCopy {
 public:
  TreeCopy(std::vector<std::string>& created, FileCopyProgress& progress)
      : created_(created), progress_(progress) {}

  ~TreeCopy() {
    for (const Replacement& replacement : replacements_)
      RemoveTree(replacement.spare);
  }

  void Run(const fs::path& source, const fs::path& destination) {
    CopyFolder(source, destination);
    for (; !replacements_.empty(); replacements_.pop_back()) {
      std::error_code error;
      fs::rename(replacements_.back().spare, replacements_.back().target, error);
      if (error) ThrowSystemError(kCopyFailed, error);
    }
  }

 private:
  struct Replacement {
    fs::path spare;
    fs::path target;
  };

  void ThrowIfAborted() {
    if (progress_.status.IsAbortRequested()) throw CRuntimeError("user aborted");
  }

  void CopyFolder(const fs::path& source, const fs::path& destination) {
    ThrowIfAborted();
    if (MakeFolder(destination)) created_.push_back(destination);
    for (const fs::path& entry : ListFolder(source)) {
      const fs::path target = destination / entry.filename();
      if (!IsRealFolder(entry)) {
        AddOrReplaceFile(entry, target);
      } else if (IsTaken(target) && !IsRealFolder(target)) {
        throw CRuntimeError("A destination directory name already exists as a file");
      } else {
        CopyFolder(entry, target);
      }
    }
  }

  void AddOrReplaceFile(const fs::path& source, const fs::path& target) {
    ThrowIfAborted();
    if (IsRealFolder(target)) {
      ThrowSystemError(kCopyFailed, std::make_error_code(std::errc::permission_denied));
    }
    if (IsTaken(target)) {
      const fs::path spare = SpareName(source.parent_path(), target.parent_path());
      CopyFile(source, spare);
      replacements_.push_back({spare, target});
    } else {
      CopyFile(source, target);
      created_.push_back(target);
    }
  }

  // A spare name is free in the destination and names nothing in the source, which the copy
  // would bring over the spare later.
  fs::path SpareName(const fs::path& sourceFolder, const fs::path& folder) {
    std::string name;
    do {
      name = ".tovek-copy-" + std::to_string(spareNames_++);
    } while (IsTaken(folder / name) || IsTaken(sourceFolder / name));
    return folder / name;
  }

  void CopyFile(const fs::path& source, const fs::path& target) {
    if (std::error_code error; fs::is_symlink(source, error)) {
      fs::copy_symlink(source, target, error);
      if (error) ThrowSystemError(kCopyFailed, error);
      return;
    }
    const std::uint64_t before = progress_.completedBytes;
    std::uint64_t size = 0;
    const auto report = [&](std::uint64_t copied) {
      size = copied;
      progress_.status.SetPercentDone(progress_.totalBytes == 0
                                          ? kAllPercent
                                          : (before + copied) * kAllPercent / progress_.totalBytes);
      return !progress_.status.IsAbortRequested();
    };
    if (!os::CopyToNewFile(source, target, report)) throw win32::CErrorException(kCopyFailed);
    progress_.completedBytes += size;
  }

  std::vector<std::string>& created_;
  FileCopyProgress& progress_;
  std::vector<Replacement> replacements_;
  std::uint64_t spareNames_ = 0;
};

void MoveToOtherDrive(const fs::path& source, const fs::path& destination,
                      IFileCopyStatus& status) {
  std::error_code error;
  const auto space =
      fs::space(IsTaken(destination) ? destination : destination.parent_path(), error);
  if (error) ThrowSystemError("Unable to determine free space at destination", error);
  FileCopyProgress progress{status, SizeOfTree(source)};
  if (progress.totalBytes >= space.available)
    throw CRuntimeError("Not enough space at destination");

  std::vector<std::string> created;
  ScopeGuard rollBack([&] {
    for (const std::string& path : created)
      RemoveTree(path);
  });
  TreeCopy(created, progress).Run(source, destination);
  rollBack.Dismiss();
  RemoveTree(source);
}

}  // namespace

std::uint64_t CFileUtil::GetDirTreeSize(const std::string& folder) {
  return SizeOfTree(NativePath(folder));
}

void CFileUtil::GetDirTreeSize(const std::string& folder, std::uint64_t& total) {
  total += GetDirTreeSize(folder);
}

void CFileUtil::CopyDirTree(const std::string& source, const std::string& destination,
                            std::vector<std::string>& created, FileCopyProgress& progress) {
  RefuseDestinationInside(NativePath(source), NativePath(destination));
  TreeCopy(created, progress).Run(NativePath(source), NativePath(destination));
}

void CFileUtil::MoveDirTree(const std::string& source, const std::string& destination,
                            IFileCopyStatus& status) {
  const fs::path from = NativePath(source);
  const fs::path to = NativePath(destination);
  if (!from.is_absolute() || !to.is_absolute()) {
    throw CRuntimeError("Source and destination must be full paths including drive letter");
  }
  if (!DirExists(source)) throw CRuntimeError("Source dir does not exist");
  RefuseDestinationInside(from, to);

  std::error_code error;
  fs::rename(from, to, error);  // Replaces an empty folder.
  if (error == std::errc::cross_device_link) return MoveToOtherDrive(from, to, status);
  if (error == std::errc::directory_not_empty || error == std::errc::file_exists) {
    throw CRuntimeError("A directory named '" + destination + "' already exists");
  }
  if (error) ThrowSystemError("MoveFileEx failed", error);
}

}  // namespace common
