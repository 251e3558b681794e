#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "host/os/files/FileDescriptor.h"

struct sqlite3;
struct sqlite3_stmt;

namespace os {

// How long a query waits for a lock that another process holds, before it fails as busy.
inline constexpr int kSqlitePatienceSeconds = 5;

// Bytes stored as they are, apart from text.
struct SqliteBlob {
  std::span<const std::uint8_t> bytes;
};
// What a statement takes in place of a parameter.
using SqliteValue = std::variant<std::int64_t, std::string_view, SqliteBlob>;

// A row of what a statement gives, good until its next step.
class SqliteRow {
 public:
  explicit SqliteRow(sqlite3_stmt* statement) : statement_(statement) {}

  int GetColumnCount() const;
  bool IsNumber(int column) const;
  bool IsBlob(int column) const;
  std::int64_t GetNumber(int column) const;
  // A column's bytes, whatever its type; a number's are its digits.
  std::string_view GetBytes(int column) const;

 private:
  sqlite3_stmt* statement_;
};

// What went wrong, told to the database's owner as it happens.
struct SqliteFailure {
  int result = 0;  // SQLite's.
  std::string_view message;

  bool IsDiskFull() const;
};

// When the damage of a file is looked for. Reading every page at the opening finds it before any
// statement runs, at a cost that grows with the file; otherwise the opening reads the first page
// and the schema, and damage deeper in shows when a statement reads it.
enum class SqliteCheck { kEveryPage, kPagesAsRead };

// One SQLite file: the connection and the statements prepared on it, each prepared once from its
// text and kept for its next run, as the same few run again and again. Opening another file lets
// go of them all, so that a statement only ever runs on the connection it was made for.
//
// Every failure goes to the owner's handler, which may throw; the database stays usable.
class SqliteDatabase {
 public:
  using FailureHandler = std::function<void(const SqliteFailure&)>;
  using RowReader = std::function<void(const SqliteRow&)>;

  explicit SqliteDatabase(FailureHandler onFailure);
  ~SqliteDatabase();
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  // Opens the file, in place of any that was open, and runs the statements that prepare it. The
  // file's folder may have a path of any length.
  //
  // A damaged file is kept under another name beside a fresh one, and TellOfDamagedFile says so,
  // whether the opening finds the damage or a statement does, later. A statement of its own that
  // meets it runs again on the fresh file unless it has given rows; one within a transaction fails,
  // and the transaction is undone. `contents` is what the file held, such as "your settings".
  bool Open(const std::filesystem::path& file, const char* schema, std::string_view contents,
            SqliteCheck check = SqliteCheck::kEveryPage);
  bool IsOpen() const { return connection_ != nullptr; }

  // Runs one statement with the values in place of its parameters, giving each row to `read`.
  // True when it ran to its end.
  bool Run(std::string_view sql, std::span<const SqliteValue> values = {},
           const RowReader& read = {});
  // Keeps all that the work changes or, if it answers false, throws, fails to be kept or the
  // process dies, none of it. Work begun inside another is part of that one.
  bool Transact(const std::function<bool()>& work);

  // Moves on whenever this connection changes a row or undoes a change, so that what was read
  // while it stands still is still true.
  std::uint64_t GetGeneration() const;
  // The steps that its statements have taken, which grow with the rows they look at.
  std::uint64_t GetStepsTaken() const { return steps_; }

 private:
  struct Closer {
    void operator()(sqlite3* connection) const;
  };
  struct Finalizer {
    void operator()(sqlite3_stmt* statement) const;
  };

  int OpenFile(const std::filesystem::path& file, const char* schema);
  // Sets the damaged file aside and opens a fresh one in its place.
  int StartAgain();
  int SetAside();
  // SQLite's result; `given` is set once a row has been read.
  int RunOnce(std::string_view sql, std::span<const SqliteValue> values, const RowReader& read,
              bool& given);
  void Close();
  int Prepare(std::string_view sql, sqlite3_stmt*& statement);
  std::string Describe(int result) const;
  // Tell the owner; false.
  bool Fail(int result);
  bool Report(const SqliteFailure& failure) const;

  FailureHandler onFailure_;
  SqliteCheck check_ = SqliteCheck::kEveryPage;
  std::filesystem::path file_;
  std::string schema_;
  std::string contents_;
  // A statement met damage while a transaction held the file.
  bool damaged_ = false;
  // Where the file lies, held open so that SQLite finds it by a short name.
  FileDescriptor folder_;
  std::unique_ptr<sqlite3, Closer> connection_;
  // Declared after the connection, so that they go first.
  std::map<std::string, std::unique_ptr<sqlite3_stmt, Finalizer>, std::less<>> statements_;
  std::uint64_t rollbacks_ = 0;
  std::uint64_t steps_ = 0;
};

// Whether another process has kept the file from being changed for the patience above. Any other
// fault, such as a missing or damaged file, is left to the opening.
bool IsSqliteFileHeld(const std::filesystem::path& file);

}  // namespace os
