#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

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

// The statements of one connection, each prepared once from its text and kept for its next run,
// as the same few run again and again. They must go before the connection closes.
class SqliteStatements {
 public:
  // Sets `prepared` to the statement, ready to run, and answers SQLite's result; `prepared` is null
  // unless that is SQLITE_OK.
  int Prepare(sqlite3* connection, std::string_view sql, sqlite3_stmt*& prepared);
  void Clear() { statements_.clear(); }

 private:
  struct Finalizer {
    void operator()(sqlite3_stmt* statement) const;
  };
  std::map<std::string, std::unique_ptr<sqlite3_stmt, Finalizer>, std::less<>> statements_;
};

// Makes a statement that has run ready for its next run: ends its read, and lets go of the
// parameters, which it does not copy.
void ResetSqliteStatement(sqlite3_stmt* statement);

// Whether another process has kept the file from being changed for the patience above. Any other
// fault, such as a missing or damaged file, is left to the opening.
bool IsSqliteFileHeld(const std::filesystem::path& file);

}  // namespace os
