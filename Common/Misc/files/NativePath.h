#pragma once

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

// Between the library's paths and the system's. What a folder lists is exact and is never resolved
// again, since a name on disk may hold a backslash or differ from its neighbour only in case.
namespace common {

// As spelled on disk, and without a last separator, which would make the system follow a link.
std::filesystem::path NativePath(std::string_view path);

// False for a link to a folder.
bool IsRealFolder(const std::filesystem::path& path);

// Whether the name is taken, be it by a link to nothing.
bool IsTaken(const std::filesystem::path& path);

// The entries in order of name, without "." and "..". Throws rather than list only some.
std::vector<std::filesystem::path> ListFolder(const std::filesystem::path& folder);

// Makes the folder, 0700, unless it is there; true when it did.
bool MakeFolder(const std::filesystem::path& folder);

// Deletes a link and not what it leads to. Stops at the first failure and reports it on standard
// error.
bool RemoveTree(const std::filesystem::path& path);

// Throws win32::CErrorException.
[[noreturn]] void ThrowSystemError(const std::string& message, const std::error_code& error);

}  // namespace common
