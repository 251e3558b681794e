#include <algorithm>
#include <map>

#include "Interfaces/InterfaceRegistration.h"
#include "Interfaces/Text.h"
#include "Interfaces/filesystem/IFileSystem.h"
#include "host/os/files/Files.h"
#include "host/os/files/Folders.h"
#include "host/os/files/Paths.h"

namespace skarl2 {

namespace {

namespace fs = std::filesystem;

// A skin's files take the place of the client's own.
constexpr std::string_view kSkinPathId = "SKIN";

class FileSystem final : public IFileSystem {
 public:
  void Init() override { searchPaths_.clear(); }
  void Shutdown() override { searchPaths_.clear(); }

  void AddSearchPath(std::string_view path, std::string_view pathId) override {
    const bool isSkin = text::EqualsNoCase(pathId, kSkinPathId);
    searchPaths_.insert(isSkin ? searchPaths_.begin() : searchPaths_.end(),
                        {std::string(path) + '/', std::string(pathId)});
  }

  std::optional<std::string> ReadFile(std::string_view name,
                                      std::string_view pathId) const override {
    const std::optional<std::string> file = GetLocalPath(name, pathId);
    return file ? os::ReadFile(*file) : std::nullopt;
  }

  bool WriteFile(std::string_view name, std::string_view content, std::string_view pathId,
                 FileAccess access) override {
    return os::ReplaceFile(
        WritablePath(name, pathId), content,
        access == FileAccess::kOwnerOnly ? os::FileMode::kOwnerOnly : os::FileMode::kShared);
  }

  bool RemoveFile(std::string_view name, std::string_view pathId) override {
    const fs::path file = WritablePath(name, pathId);
    std::error_code ignored;
    return !fs::is_directory(file, ignored) && fs::remove(file, ignored);
  }

  bool CreateDirHierarchy(std::string_view path, std::string_view pathId) override {
    return os::MakeFolders(WritablePath(std::string(path) + '/', pathId));
  }

  bool FileExists(std::string_view name, std::string_view pathId) const override {
    return GetLocalPath(name, pathId).has_value();
  }

  std::vector<FoundFile> FindFiles(std::string_view wildcard,
                                   std::string_view pathId) const override {
    std::map<std::string, bool, text::LessNoCase> isDirectoryByName;
    std::error_code ignored;
    for (const fs::path& folder : ReadableFolders(pathId)) {
      for (const fs::directory_entry& entry : os::FindFiles(wildcard, folder))
        isDirectoryByName.emplace(entry.path().filename(), entry.is_directory(ignored));
    }
    std::vector<FoundFile> found;
    for (const auto& [name, isDirectory] : isDirectoryByName)
      found.push_back({name, isDirectory});
    return found;
  }

  std::optional<std::string> GetLocalPath(std::string_view name,
                                          std::string_view pathId) const override {
    if (name.empty()) return std::nullopt;
    std::error_code ignored;
    for (const fs::path& folder : ReadableFolders(pathId)) {
      const fs::path path = os::ResolvePath(name, folder);
      if (fs::exists(path, ignored)) return path.native();
    }
    return std::nullopt;
  }

 private:
  struct SearchPath {
    std::string path;
    std::string id;
  };

  std::vector<fs::path> ReadableFolders(std::string_view pathId) const {
    const fs::path roots[] = {os::DataFolder(), os::ClientFolder()};
    std::vector<fs::path> folders;
    const auto add = [&](std::string_view path) {
      for (const fs::path& root : roots) {
        fs::path folder = os::ResolvePath(path, root);
        if (std::ranges::count(folders, folder) == 0) folders.push_back(std::move(folder));
      }
    };
    for (const SearchPath& entry : searchPaths_) {
      if (pathId.empty() || text::EqualsNoCase(entry.id, pathId)) add(entry.path);
    }
    if (pathId.empty() || folders.empty()) add(".");
    return folders;
  }

  fs::path WritablePath(std::string_view name, std::string_view pathId) const {
    const auto entry = std::ranges::find_if(searchPaths_, [&](const SearchPath& candidate) {
      return !pathId.empty() && text::EqualsNoCase(candidate.id, pathId);
    });
    const std::string_view path = entry != searchPaths_.end() ? entry->path.c_str() : ".";
    return os::ResolvePath(name, os::ResolvePath(path, os::DataFolder()));
  }

  std::vector<SearchPath> searchPaths_;
};

const InterfaceRegistration kRegistration(IFileSystem::kVersion, []() -> void* {
  static FileSystem fileSystem;
  return static_cast<IFileSystem*>(&fileSystem);
});

}  // namespace

}  // namespace skarl2

TOVEK_DEFINE_FACTORY()
