#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// Paths that may use either slash and any letter case.
namespace os {

// The path as it is spelled on disk, as far as it exists; the rest keeps its spelling. An exact
// match wins, except that an inner component prefers a folder. A relative path lies under `base`,
// or stays relative without one.
std::filesystem::path ResolvePath(std::string_view path, const std::filesystem::path& base = {});

// "*" is any text, "?" any byte, and "*.*" every name. Case is ignored.
bool MatchesWildcard(std::string_view name, std::string_view wildcard);

// The entries that match the last component, in order of name.
std::vector<std::filesystem::directory_entry> FindFiles(std::string_view wildcard,
                                                        const std::filesystem::path& base = {});

// Whether the path is the folder or lies below it, by whole components, with links followed.
bool IsInsideFolder(const std::filesystem::path& path, const std::filesystem::path& folder);

// The absolute path with links followed and "." and ".." gone, as far as it exists.
std::filesystem::path CanonicalPath(const std::filesystem::path& path);

// Makes many paths canonical, following each parent folder's links only once.
class CanonicalPaths {
 public:
  std::filesystem::path Of(const std::filesystem::path& path);

 private:
  std::map<std::filesystem::path, std::filesystem::path> parents_;
};

// Whether text from outside can stand as one component of a path or registry key: it is not empty
// or "." and holds no slash, backslash, control character or "..".
bool IsPlainName(std::string_view name);

}  // namespace os
