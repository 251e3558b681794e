#include "host/engine/Database.h"

#include <string>

#include "Interfaces/Text.h"
#include "host/engine/EngineFailure.h"
#include "host/engine/Files.h"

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

[[noreturn]] void Throw(const os::SqliteFailure& failure) {
  throw EngineFailure(
      failure.IsDiskFull() ? EngineCode::kNotEnoughDiskSpace : EngineCode::kCannotConnect,
      "The service's database failed: " + std::string(failure.message));
}

}  // namespace

Database::Database(const std::filesystem::path& file) : database_(Throw) {
  MakeFolders(file.parent_path());
  database_.Open(file, kSchema, "this computer's accounts and purchases");
}

std::vector<Database::Row> Database::Run(const char* statement,
                                         std::initializer_list<Value> values) {
  std::vector<Row> rows;
  database_.Run(statement, values, [&rows](const os::SqliteRow& read) {
    Row& row = rows.emplace_back();
    for (int column = 0; column < read.GetColumnCount(); ++column) {
      row.emplace_back(read.GetBytes(column));
    }
  });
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
  database_.Transact([&work] {
    work();
    return true;
  });
}

uint64_t Database::GetGeneration() const {
  return database_.GetGeneration();
}

}  // namespace engine
