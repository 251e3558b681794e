#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

// A pack holds named entries with their directory at the end of the file, so that it can grow
// without being rewritten and can ride behind a program. docs/backup-format.md has the layout.
//
// One entry is open at a time. Messages go to standard output.

inline constexpr std::size_t kPackMaxNameLength = 111;
inline constexpr std::int64_t kBytesPerMegabyte = 1024 * 1024;

// Makes the file an empty pack, whatever it held.
[[nodiscard]] bool Pack_Create(const std::filesystem::path& path);
// Puts an empty pack behind the file's own bytes, in place of any pack that is there.
[[nodiscard]] bool Pack_AttachToFile(const std::filesystem::path& path);
// Whether the file ends in a sound pack.
[[nodiscard]] bool Pack_Check(const std::filesystem::path& path);

// Adding an entry. The pack is not readable until the entry is finished or aborted.
[[nodiscard]] bool Pack_StartAppendingFile(const std::filesystem::path& pack,
                                           std::string_view entryName);
[[nodiscard]] bool Pack_AppendBytes(std::string_view bytes);
// Closes the pack, also when it fails.
[[nodiscard]] bool Pack_FinishAppendingFile();
// Closes the pack, if one is open, without the new entry.
void Pack_AbortAppendingFile();
// The open pack's length in whole megabytes.
int Pack_GetSizeMB();

// Adds a whole file, with its path as the entry's name.
[[nodiscard]] bool Pack_AppendFile(const std::filesystem::path& pack,
                                   const std::filesystem::path& file);
