#include "host/os/SqliteFile.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <string>

#include "host/os/DamagedFile.h"

namespace os {

namespace fs = std::filesystem;

namespace {

// A lock that another process holds longer than this is not let go soon: the user is better told.
constexpr int kBusyTimeoutMillis = kSqlitePatienceSeconds * 1000;

// Damage beyond the first pages would otherwise show only later, as queries that fail.
int CheckPages(sqlite3* connection) {
  const auto objects = [](void*, int, char** row, char**) -> int {
    return std::string_view(row[0]) != "ok";
  };
  const int result = sqlite3_exec(connection, "PRAGMA quick_check(1)", objects, nullptr, nullptr);
  return result == SQLITE_ABORT ? SQLITE_CORRUPT : result;
}

// By default each connection takes room for twenty pages at its first read, and writes to all of
// it, while the client's databases need a few pages at a time. This must come before SQLite's
// first connection in the process; later, SQLite refuses it and keeps what it has.
void TakePagesAsNeeded() {
  [[maybe_unused]] static const int configured =
      sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
}

int Open(const fs::path& file, const char* schema, SqliteConnection& connection) {
  TakePagesAsNeeded();
  sqlite3* opened = nullptr;
  int result = sqlite3_open(file.c_str(), &opened);
  connection.reset(opened);
  // Its journals take the file's permissions.
  if (result == SQLITE_OK) chmod(file.c_str(), S_IRUSR | S_IWUSR);
  sqlite3_busy_timeout(opened, kBusyTimeoutMillis);
  if (result == SQLITE_OK) result = CheckPages(opened);
  if (result == SQLITE_OK) result = sqlite3_exec(opened, schema, nullptr, nullptr, nullptr);
  // The check has read every page into the connection's cache, and few are read again.
  sqlite3_db_release_memory(opened);
  return result;
}

}  // namespace

void SqliteCloser::operator()(sqlite3* connection) const {
  sqlite3_close(connection);
}

int OpenSqliteFile(const fs::path& file, const char* schema, std::string_view contents,
                   SqliteConnection& connection) {
  const int result = Open(file, schema, connection);
  if (result != SQLITE_NOTADB && result != SQLITE_CORRUPT) return result;
  connection.reset();
  const std::optional<fs::path> kept = SetAsideDamagedFile(file, {"-wal"});
  // A file that stays answers the failure again.
  if (kept)
    TellOfDamagedFile("The file with " + std::string(contents), "so Tovek starts a new one", *kept);
  return Open(file, schema, connection);
}

void SqliteStatements::Finalizer::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

int SqliteStatements::Prepare(sqlite3* connection, std::string_view sql, sqlite3_stmt*& prepared) {
  if (const auto found = statements_.find(sql); found != statements_.end()) {
    prepared = found->second.get();
    return SQLITE_OK;
  }
  prepared = nullptr;
  const int result = sqlite3_prepare_v3(connection, sql.data(), static_cast<int>(sql.size()),
                                        SQLITE_PREPARE_PERSISTENT, &prepared, nullptr);
  if (result != SQLITE_OK || !prepared) {
    sqlite3_finalize(prepared);
    prepared = nullptr;
    return result == SQLITE_OK ? SQLITE_MISUSE : result;
  }
  statements_.emplace(sql, prepared);
  return SQLITE_OK;
}

void ResetSqliteStatement(sqlite3_stmt* statement) {
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
}

bool IsSqliteFileHeld(const fs::path& file) {
  TakePagesAsNeeded();
  sqlite3* opened = nullptr;
  int result = sqlite3_open_v2(file.c_str(), &opened, SQLITE_OPEN_READWRITE, nullptr);
  const SqliteConnection connection(opened);
  if (result != SQLITE_OK) return false;
  sqlite3_busy_timeout(opened, kBusyTimeoutMillis);
  // As a write's commit, this needs every other process to have let go of the file.
  result = sqlite3_exec(opened, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
  sqlite3_exec(opened, "ROLLBACK", nullptr, nullptr, nullptr);
  return result == SQLITE_BUSY || result == SQLITE_LOCKED;
}

}  // namespace os
