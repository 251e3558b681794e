#include "host/os/store/SqliteDatabase.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <cstring>
#include <optional>
#include <string>

#include "host/os/files/DamagedFile.h"

namespace os {

namespace fs = std::filesystem;

namespace {

// A lock that another process holds longer than this is not let go soon: the user is better told.
constexpr int kBusyTimeoutMillis = kSqlitePatienceSeconds * 1000;

// Damage beyond the first pages would otherwise show only later, as statements that fail.
int CheckPages(sqlite3* connection) {
  const auto objects = [](void*, int, char** row, char**) -> int {
    return std::string_view(row[0]) != "ok";
  };
  const int result = sqlite3_exec(connection, "PRAGMA quick_check(1)", objects, nullptr, nullptr);
  // The check has read every page into the connection's cache, and few are read again.
  sqlite3_db_release_memory(connection);
  return result == SQLITE_ABORT ? SQLITE_CORRUPT : result;
}

bool IsDamage(int result) {
  return result == SQLITE_NOTADB || result == SQLITE_CORRUPT;
}

// By default each connection takes room for twenty pages at its first read, and writes to all of
// it, while the client's databases need a few pages at a time. This must come before SQLite's
// first connection in the process; later, SQLite refuses it and keeps what it has.
void TakePagesAsNeeded() {
  [[maybe_unused]] static const int configured =
      sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
}

// SQLite refuses a file whose full name, with every link in it followed, is longer than a few
// hundred bytes, while a data folder may lie as deep as the system allows. Files are opened by a
// short name through a descriptor of their folder, which this way of opening keeps as it is.
const char* ShortNames() {
  static sqlite3_vfs shortNames = [] {
    TakePagesAsNeeded();
    sqlite3_vfs system = *sqlite3_vfs_find(nullptr);
    system.zName = "tovek-short-names";
    system.xFullPathname = [](sqlite3_vfs*, const char* name, int room, char* full) -> int {
      const std::size_t size = std::strlen(name) + 1;
      if (name[0] != '/' || size > static_cast<std::size_t>(room)) return SQLITE_CANTOPEN;
      std::memcpy(full, name, size);
      return SQLITE_OK;
    };
    return system;
  }();
  [[maybe_unused]] static const int registered = sqlite3_vfs_register(&shortNames, 0);
  return shortNames.zName;
}

void CloseConnection(sqlite3* connection) {
  sqlite3_close(connection);
}

// Sets the folder's descriptor, which must stay open as long as the connection; `opened` is set,
// and knows the reason of a failure, unless the folder could not be opened.
int OpenByShortName(const fs::path& file, int flags, FileDescriptor& folder, sqlite3*& opened) {
  const char* system = ShortNames();
  opened = nullptr;
  const fs::path place = file.has_parent_path() ? file.parent_path() : fs::path(".");
  folder = FileDescriptor(open(place.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!folder) return SQLITE_CANTOPEN;
  const std::string name =
      "/proc/self/fd/" + std::to_string(folder.Get()) + "/" + file.filename().native();
  const int result = sqlite3_open_v2(name.c_str(), &opened, flags, system);
  if (opened) sqlite3_busy_timeout(opened, kBusyTimeoutMillis);
  return result;
}

struct Binder {
  sqlite3_stmt* statement;
  int index;

  int operator()(std::int64_t number) const { return sqlite3_bind_int64(statement, index, number); }
  int operator()(std::string_view text) const {
    const char* data = text.empty() ? "" : text.data();  // Null would bind NULL.
    return sqlite3_bind_text64(statement, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
  }
  int operator()(SqliteBlob blob) const {
    if (blob.bytes.empty()) return sqlite3_bind_zeroblob(statement, index, 0);
    return sqlite3_bind_blob64(statement, index, blob.bytes.data(), blob.bytes.size(),
                               SQLITE_STATIC);
  }
};

// Makes a statement that has run ready for its next run: ends its read, and lets go of the
// parameters, which it does not copy.
struct Resetter {
  void operator()(sqlite3_stmt* statement) const {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
  }
};

}  // namespace

int SqliteRow::GetColumnCount() const {
  return sqlite3_column_count(statement_);
}

bool SqliteRow::IsNumber(int column) const {
  return sqlite3_column_type(statement_, column) == SQLITE_INTEGER;
}

bool SqliteRow::IsBlob(int column) const {
  return sqlite3_column_type(statement_, column) == SQLITE_BLOB;
}

std::int64_t SqliteRow::GetNumber(int column) const {
  return sqlite3_column_int64(statement_, column);
}

std::string_view SqliteRow::GetBytes(int column) const {
  const auto* data = static_cast<const char*>(sqlite3_column_blob(statement_, column));
  const int size = sqlite3_column_bytes(statement_, column);
  return data ? std::string_view(data, size) : std::string_view();
}

bool SqliteFailure::IsDiskFull() const {
  return result == SQLITE_FULL;
}

void SqliteDatabase::Closer::operator()(sqlite3* connection) const {
  CloseConnection(connection);
}

void SqliteDatabase::Finalizer::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

SqliteDatabase::SqliteDatabase(FailureHandler onFailure) : onFailure_(std::move(onFailure)) {}

SqliteDatabase::~SqliteDatabase() = default;

bool SqliteDatabase::Open(const fs::path& file, const char* schema, std::string_view contents,
                          SqliteCheck check) {
  check_ = check;
  file_ = file;
  schema_ = schema;
  contents_ = contents;
  int result = OpenFile(file, schema);
  if (IsDamage(result)) result = StartAgain();
  if (result == SQLITE_OK) return true;
  const std::string message = Describe(result);
  Close();
  return Report({result, message});
}

int SqliteDatabase::StartAgain() {
  Close();
  const std::optional<fs::path> kept = SetAsideDamagedFile(file_, {"-wal"});
  // A file that stays answers the failure again.
  if (kept) {
    TellOfDamagedFile({.file = file_,
                       .contents = contents_,
                       .outcome = DamagedFileOutcome::kStartsANewOne,
                       .kept = *kept});
  }
  return OpenFile(file_, schema_.c_str());
}

int SqliteDatabase::OpenFile(const fs::path& file, const char* schema) {
  Close();
  sqlite3* opened = nullptr;
  int result = OpenByShortName(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, folder_, opened);
  connection_.reset(opened);
  // Its journals take the file's permissions.
  if (result == SQLITE_OK) fchmodat(folder_.Get(), file.filename().c_str(), S_IRUSR | S_IWUSR, 0);
  if (result == SQLITE_OK && check_ == SqliteCheck::kEveryPage) result = CheckPages(opened);
  if (result == SQLITE_OK) result = sqlite3_exec(opened, schema, nullptr, nullptr, nullptr);
  return result;
}

void SqliteDatabase::Close() {
  statements_.clear();
  connection_.reset();
  folder_ = FileDescriptor();
}

int SqliteDatabase::Prepare(std::string_view sql, sqlite3_stmt*& statement) {
  if (const auto found = statements_.find(sql); found != statements_.end()) {
    statement = found->second.get();
    return SQLITE_OK;
  }
  sqlite3_stmt* prepared = nullptr;
  const int result = sqlite3_prepare_v3(connection_.get(), sql.data(), static_cast<int>(sql.size()),
                                        SQLITE_PREPARE_PERSISTENT, &prepared, nullptr);
  if (result != SQLITE_OK || !prepared) {
    sqlite3_finalize(prepared);
    return result == SQLITE_OK ? SQLITE_MISUSE : result;
  }
  statement = statements_.emplace(sql, prepared).first->second.get();
  return SQLITE_OK;
}

bool SqliteDatabase::Run(std::string_view sql, std::span<const SqliteValue> values,
                         const RowReader& read) {
  if (!connection_) return Fail(SQLITE_CANTOPEN);
  const bool alone = sqlite3_get_autocommit(connection_.get());
  if (alone && damaged_ && SetAside() != SQLITE_OK) return Fail(SQLITE_CANTOPEN);
  bool given = false;
  int result = RunOnce(sql, values, read, given);
  if (IsDamage(result) && !alone) {
    // The transaction's work ends first, and is undone; the next begins on a fresh file.
    damaged_ = true;
  } else if (IsDamage(result)) {
    const std::string message = Describe(result);
    if (const int opened = SetAside(); opened != SQLITE_OK) return Fail(opened);
    if (given) return Report({result, message});
    // A statement of its own that has given nothing yet meets the fresh file as if the damage had
    // been found at the opening.
    result = RunOnce(sql, values, read, given);
  }
  return result == SQLITE_DONE || Fail(result);
}

int SqliteDatabase::RunOnce(std::string_view sql, std::span<const SqliteValue> values,
                            const RowReader& read, bool& given) {
  sqlite3_stmt* statement = nullptr;
  int result = Prepare(sql, statement);
  if (result != SQLITE_OK) return result;
  // Ready for its next run, whatever happens to this one.
  const std::unique_ptr<sqlite3_stmt, Resetter> ready(statement);
  for (int index = 0; const SqliteValue& value : values) {
    result = std::visit(Binder{statement, ++index}, value);
    if (result != SQLITE_OK) return result;
  }
  while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
    given = true;
    if (read) read(SqliteRow(statement));
  }
  steps_ += sqlite3_stmt_status(statement, SQLITE_STMTSTATUS_VM_STEP, /*resetFlg=*/1);
  return result;
}

bool SqliteDatabase::Transact(const std::function<bool()>& work) {
  if (connection_ && !sqlite3_get_autocommit(connection_.get())) return work();
  if (!Run("BEGIN IMMEDIATE")) return false;
  const auto rollBack = [this] {
    sqlite3_exec(connection_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    ++rollbacks_;
    if (damaged_) SetAside();
  };
  bool kept = false;
  try {
    kept = work() && !damaged_ && Run("COMMIT");
  } catch (...) {
    rollBack();
    throw;
  }
  if (!kept) rollBack();
  return kept;
}

std::uint64_t SqliteDatabase::GetGeneration() const {
  const sqlite3_int64 changes = connection_ ? sqlite3_total_changes64(connection_.get()) : 0;
  return static_cast<std::uint64_t>(changes) + rollbacks_;
}

std::string SqliteDatabase::Describe(int result) const {
  return connection_ ? sqlite3_errmsg(connection_.get()) : sqlite3_errstr(result);
}

bool SqliteDatabase::Fail(int result) {
  return Report({result, Describe(result)});
}

int SqliteDatabase::SetAside() {
  damaged_ = false;
  const int result = StartAgain();
  if (result != SQLITE_OK) Close();
  return result;
}

bool SqliteDatabase::Report(const SqliteFailure& failure) const {
  if (onFailure_) onFailure_(failure);
  return false;
}

bool IsSqliteFileHeld(const fs::path& file) {
  FileDescriptor folder;
  sqlite3* opened = nullptr;
  int result = OpenByShortName(file, SQLITE_OPEN_READWRITE, folder, opened);
  const std::unique_ptr<sqlite3, decltype(&CloseConnection)> connection(opened, CloseConnection);
  if (result != SQLITE_OK) return false;
  // As a write's commit, this needs every other process to have let go of the file.
  result = sqlite3_exec(opened, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
  sqlite3_exec(opened, "ROLLBACK", nullptr, nullptr, nullptr);
  return result == SQLITE_BUSY || result == SQLITE_LOCKED;
}

}  // namespace os
