#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

struct sqlite3;

namespace os {

// How long a query waits for a lock that another process holds, before it fails as busy.
inline constexpr int kSqlitePatienceSeconds = 5;

struct SqliteCloser {
  void operator()(sqlite3* connection) const;
};
using SqliteConnection = std::unique_ptr<sqlite3, SqliteCloser>;

// Opens a database and runs the statements that prepare it; answers SQLite's result. Even after a
// failure the connection is set, and knows the reason.
//
// A damaged file is kept under another name beside a fresh one, and a system box tells the user so.
// `contents` is what the box says the file held, such as "your settings".
int OpenSqliteFile(const std::filesystem::path& file, const char* schema, std::string_view contents,
                   SqliteConnection& connection);

// Whether another process has kept the file from being changed for the patience above. Any other
// fault, such as a missing or damaged file, is left to the opening.
bool IsSqliteFileHeld(const std::filesystem::path& file);

}  // namespace os
