#include "host/engine/Database.h"

#include <sqlite3.h>

#include <memory>

#include "Interfaces/Text.h"
#include "host/engine/EngineFailure.h"

namespace engine {

namespace {

constexpr char kSchema[] = R"(
  PRAGMA journal_mode = WAL;
  PRAGMA synchronous = NORMAL;
  BEGIN;
  CREATE TABLE IF NOT EXISTS accounts (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL UNIQUE COLLATE NOCASE,
    email TEXT NOT NULL COLLATE NOCASE,
    password_hash TEXT NOT NULL,
    question TEXT NOT NULL,
    answer_hash TEXT NOT NULL,
    code_hash TEXT NOT NULL DEFAULT '',
    remembered INTEGER NOT NULL DEFAULT 0);
  CREATE TABLE IF NOT EXISTS subscriptions (
    account INTEGER, subscription INTEGER, PRIMARY KEY (account, subscription));
  CREATE TABLE IF NOT EXISTS receipts (
    account INTEGER, subscription INTEGER, record BLOB NOT NULL, acknowledged INTEGER NOT NULL,
    PRIMARY KEY (account, subscription));
  CREATE TABLE IF NOT EXISTS added_caches (app INTEGER, cache INTEGER, PRIMARY KEY (app, cache));
  CREATE TABLE IF NOT EXISTS loading_apps (app INTEGER PRIMARY KEY);
  COMMIT;
)";

int Bind(sqlite3_stmt* statement, int index, int64_t number) {
  return sqlite3_bind_int64(statement, index, number);
}

int Bind(sqlite3_stmt* statement, int index, std::string_view bytes) {
  const char* data = bytes.empty() ? "" : bytes.data();  // Null would bind NULL.
  return sqlite3_bind_text(statement, index, data, static_cast<int>(bytes.size()), SQLITE_STATIC);
}

Database::Row ReadRow(sqlite3_stmt* statement) {
  Database::Row row;
  for (int column = 0; column < sqlite3_column_count(statement); ++column) {
    const auto* data = static_cast<const char*>(sqlite3_column_blob(statement, column));
    row.emplace_back(data, data + sqlite3_column_bytes(statement, column));
  }
  return row;
}

}  // namespace

Database::Database(const std::filesystem::path& file) {
  std::filesystem::create_directories(file.parent_path());
  Check(os::OpenSqliteFile(file, kSchema, "this computer's accounts and purchases", connection_));
}

sqlite3_stmt* Database::Prepare(const char* statement) {
  sqlite3_stmt* prepared = nullptr;
  Check(statements_.Prepare(connection_.get(), statement, prepared));
  return prepared;
}

std::vector<Database::Row> Database::Run(const char* statement,
                                         std::initializer_list<Value> values) {
  sqlite3_stmt* prepared = Prepare(statement);
  // Ready for its next run, whatever happens to this one.
  const std::unique_ptr<sqlite3_stmt, decltype(&os::ResetSqliteStatement)> owner(
      prepared, os::ResetSqliteStatement);

  int index = 0;
  for (const Value& value : values) {
    Check(std::visit([&](auto plain) { return Bind(prepared, ++index, plain); }, value));
  }
  std::vector<Row> rows;
  int result = SQLITE_OK;
  while ((result = sqlite3_step(prepared)) == SQLITE_ROW) {
    rows.push_back(ReadRow(prepared));
  }
  Check(result);
  return rows;
}

std::vector<int> Database::GetInts(const char* query, std::initializer_list<Value> values) {
  std::vector<int> numbers;
  for (const Row& row : Run(query, values)) {
    numbers.push_back(text::ParseInt(row.front()));
  }
  return numbers;
}

void Database::Transact(const std::function<void()>& work) {
  Run("BEGIN IMMEDIATE");
  try {
    work();
    Run("COMMIT");
  } catch (...) {
    sqlite3_exec(connection_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    ++rollbacks_;
    throw;
  }
}

uint64_t Database::GetGeneration() const {
  return static_cast<uint64_t>(sqlite3_total_changes64(connection_.get())) + rollbacks_;
}

void Database::Check(int result) const {
  if (result == SQLITE_OK || result == SQLITE_DONE) return;
  throw EngineFailure(
      result == SQLITE_FULL ? EngineCode::kNotEnoughDiskSpace : EngineCode::kCannotConnect,
      std::string("The service's database failed: ") + sqlite3_errmsg(connection_.get()));
}

}  // namespace engine
