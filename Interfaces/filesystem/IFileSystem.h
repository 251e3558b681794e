#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Interfaces/Interface.h"

namespace skarl2 {

struct FoundFile {
  std::string name;  // Without its folder.
  bool isDirectory = false;
};

enum class FileAccess { kShared, kOwnerOnly };

// Files by name and path id. A name may use either slash and any letter case.
//
// A path id selects the search paths that were added under it; without one, all are searched: the
// "SKIN" paths, then the others in the order they were added, then ".". An id without paths stands
// for ".". Every relative search path is looked for in the data folder and then in the client's
// folder. Files are written only to the data folder, under the id's first search path. An absolute
// name stands for itself.
class IFileSystem : public IBaseInterface {
 public:
  static constexpr char kVersion[] = "QFileSystem009";

  // Both forget the search paths.
  virtual void Init() = 0;
  virtual void Shutdown() = 0;

  virtual void AddSearchPath(std::string_view path, std::string_view pathId) = 0;

  virtual std::optional<std::string> ReadFile(std::string_view name,
                                              std::string_view pathId = {}) const = 0;
  // Makes missing folders. After a failure an older file is unchanged. What it makes is its
  // owner's alone, unless `FileAccess::kShared` lets others read the file.
  virtual bool WriteFile(std::string_view name, std::string_view content,
                         std::string_view pathId = {},
                         FileAccess access = FileAccess::kOwnerOnly) = 0;
  virtual bool RemoveFile(std::string_view name, std::string_view pathId = {}) = 0;
  virtual bool CreateDirHierarchy(std::string_view path, std::string_view pathId = {}) = 0;

  // True for a folder as well.
  virtual bool FileExists(std::string_view name, std::string_view pathId = {}) const = 0;
  // The entries that match the last component's "*" and "?", each name once, in order of name.
  virtual std::vector<FoundFile> FindFiles(std::string_view wildcard,
                                           std::string_view pathId = {}) const = 0;

  // Makes a file available on disk; false when it cannot be had. Local files always are.
  virtual bool GetLocalCopy(std::string_view name) { return FileExists(name); }
  // The full path of a file or folder that exists.
  virtual std::optional<std::string> GetLocalPath(std::string_view name,
                                                  std::string_view pathId = {}) const = 0;
};

}  // namespace skarl2
