#include <cstdio>

#include "Common/Inc/ErrorCodeException.h"
#include "Common/Misc/files/FileUtil.h"
#include "Common/Misc/files/NativePath.h"
#include "host/os/files/Paths.h"

namespace common {
namespace {

namespace fs = std::filesystem;

class CFindFile : public CFileUtil::IFindFile {
 public:
  CFindFile(const std::string& folder, const std::string& pattern) {
    if (CFileUtil::DirExists(folder)) entries_ = ListFolder(NativePath(folder));
    std::erase_if(entries_, [&](const fs::path& entry) {
      return !os::MatchesWildcard(entry.filename().native(), pattern);
    });
  }

  bool IsAtEnd() const { return position_ >= entries_.size(); }

  // IFindFile:
  std::string GetName() const override { return Current().filename(); }
  bool IsDirectory() const override { return IsRealFolder(Current()); }
  bool Next() override { return ++position_ < entries_.size(); }

 private:
  fs::path Current() const { return IsAtEnd() ? fs::path() : entries_[position_]; }

  std::vector<fs::path> entries_;
  std::size_t position_ = 0;
};

void MakeFolders(const fs::path& folder) {
  if (folder.has_relative_path() && folder.has_parent_path()) MakeFolders(folder.parent_path());
  MakeFolder(folder);
}

void RemoveOrThrow(const fs::path& path, const std::string& kind) {
  const std::string failure = "Failed to remove " + kind + ' ' + path.string();
  if (std::remove(path.c_str()) != 0) throw CErrorCodeException(failure, ErrorCodeKind::kErrno);
}

void RemoveFolderOrThrow(const fs::path& folder) {
  for (const fs::path& entry :
       IsRealFolder(folder) ? ListFolder(folder) : std::vector<fs::path>()) {
    IsRealFolder(entry) ? RemoveFolderOrThrow(entry) : RemoveOrThrow(entry, "file");
  }
  RemoveOrThrow(folder, "directory");
}

}  // namespace

bool CFileUtil::DirExists(const std::string& path) {
  std::error_code error;
  return fs::is_directory(NativePath(path), error);
}

void CFileUtil::RequireDirExists(const std::string& path) {
  if (!DirExists(path)) throw CRuntimeError::Format("Directory does not exist: '%s'", path.c_str());
}

bool CFileUtil::IsDirEmpty(const std::string& folder) {
  return CFindFile(folder, "*").IsAtEnd();
}

void CFileUtil::CreateDir(const std::string& path) {
  MakeFolder(NativePath(path));
}

void CFileUtil::CreateDirTree(const std::string& path) {
  MakeFolders(NativePath(path));
}

void CFileUtil::CreateDirsForFilePath(const std::string& filePath) {
  CheckPreCondition(!filePath.empty(), "NonNullPath", "!sFullFilePath.empty()");
  if (const std::string folder = SplitPath(filePath).folder; !folder.empty()) CreateDirTree(folder);
}

bool CFileUtil::DeleteFileOrDirTree(const std::string& path) {
  return RemoveTree(NativePath(path));
}

void CFileUtil::DeleteDirTreeStrict(const std::string& folder) {
  Check(!folder.empty(), "cszDirName");
  if (!DirExists(folder)) {
    errno = FileExists(folder) ? ENOTDIR : ENOENT;
    throw CErrorCodeException("Failed to remove directory " + folder, ErrorCodeKind::kErrno);
  }
  RemoveFolderOrThrow(NativePath(folder));
}

std::vector<std::string> CFileUtil::FindFiles(const std::string& folder, const std::string& pattern,
                                              bool fullPaths) {
  CheckPreCondition(!folder.empty(), "NonEmptyDirPath", "!sDirPath.empty()");
  CheckPreCondition(DirExists(folder), "DirPathExists", "DirExists( sDirPath )");
  CheckPreCondition(!pattern.empty(), "NonEmptyPattern", "!sPattern.empty()");

  std::vector<std::string> files;
  for (CFindFile entry(folder, pattern); !entry.IsAtEnd(); entry.Next()) {
    if (!entry.IsDirectory()) files.push_back((fullPaths ? folder + '/' : "") + entry.GetName());
  }
  return files;
}

ThreadSafeCountedPtr<CFileUtil::IFindFile> CFileUtil::OpenFindFile(const std::string& folder,
                                                                   const std::string& pattern) {
  return std::make_unique<CFindFile>(folder, pattern);
}

}  // namespace common
