#pragma once

#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Common/Inc/ThreadSafeCountedPtr.h"
#include "Common/Misc/files/FileCopyProgress.h"

namespace common {

// Operations on files and folders. Paths may use either slash and any letter case. A failure throws
// a CRuntimeError unless the operation answers with a bool. No operation on a tree follows a link.
class CFileUtil {
 public:
  // Stands on the first matching entry; on one with an empty name when there is no more.
  class IFindFile {
   public:
    virtual ~IFindFile() = default;
    virtual std::string GetName() const = 0;
    virtual bool IsDirectory() const = 0;
    virtual bool Next() = 0;
  };

  // As many attempts as whole intervals fit in the time-out, which may be none.
  struct Retry {
    std::chrono::seconds timeout;
    std::chrono::milliseconds interval;
  };

  struct FolderAndName {
    std::string folder;
    std::string name;
  };

  CFileUtil() = delete;

  // Single files.
  static bool FileExists(const std::string& path);
  static void RequireFileExists(const std::string& path);
  static std::uint32_t GetFileSize(const std::string& path);  // 0 for a missing file.
  static std::vector<std::uint8_t> ReadWholeFile(const std::string& path);
  static void WriteWholeFile(const std::string& path, std::span<const std::uint8_t> content);
  static bool FilesAreEqual(const std::string& first, const std::string& second);
  static bool CopyFileIfAbsent(const std::string& source, const std::string& destination);
  static void DeleteExistingFile(const std::string& path);

  // Only its name hides a file on this system, so `hidden` changes nothing.
  static void SetFileAttributeFlags(const std::string& path, bool readOnly, bool hidden);

  // An existing destination is never replaced.
  static void CopyFileWithRetry(const std::string& source, const std::string& destination,
                                Retry retry);
  static void MoveFileWithRetry(const std::string& source, const std::string& destination,
                                Retry retry);
  static void DeleteFileWithRetry(const std::string& path, Retry retry);

  // Folders.
  static bool DirExists(const std::string& path);
  static void RequireDirExists(const std::string& path);
  static bool IsDirEmpty(const std::string& folder);
  static void CreateDir(const std::string& path);
  static void CreateDirTree(const std::string& path);
  static void CreateDirsForFilePath(const std::string& filePath);
  static bool DeleteFileOrDirTree(const std::string& path);
  static void DeleteDirTreeStrict(const std::string& folder);
  static std::vector<std::string> FindFiles(const std::string& folder, const std::string& pattern,
                                            bool fullPaths);
  static ThreadSafeCountedPtr<IFindFile> OpenFindFile(const std::string& folder,
                                                      const std::string& pattern);

  // Trees. A copy adds the paths that it makes to `created`, and replaces existing files only once
  // all else has been copied. A move renames if it can; else it merges, and undoes that if it
  // fails.
  static std::uint64_t GetDirTreeSize(const std::string& folder);
  static void GetDirTreeSize(const std::string& folder, std::uint64_t& total);  // Adds to it.
  static void CopyDirTree(const std::string& source, const std::string& destination,
                          std::vector<std::string>& created, FileCopyProgress& progress);
  static void MoveDirTree(const std::string& source, const std::string& destination,
                          IFileCopyStatus& status);

  // Paths. Folders come without a last separator.
  static std::string GetExePath();
  static std::string GetExeDirPath();
  static std::string GetModuleDirPath(const std::string& module);  // Empty for the executable.
  static std::string GetCurrentDirectoryA();
  static void ChangeCurrentDirectory(const std::string& path);
  static void SetCurrentDirectoryOrThrow(const std::string& path);
  static bool IsFullPath(std::string_view path);
  static FolderAndName SplitPath(std::string_view path);
  static bool IsValidFileName(std::string_view name);
};

}  // namespace common
