#pragma once

#include <filesystem>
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

// Whether text from outside can stand as one component of a path or registry key: it is not empty
// or "." and holds no slash, backslash, control character or "..".
bool IsPlainName(std::string_view name);

}  // namespace os
