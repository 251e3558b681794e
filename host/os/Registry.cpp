#include "host/os/Registry.h"

#include <sqlite3.h>

#include <memory>
#include <mutex>
#include <string_view>

#include "Interfaces/Text.h"
#include "host/os/DesktopEntry.h"
#include "host/os/Folders.h"
#include "host/os/LastError.h"
#include "host/os/SqliteFile.h"

namespace os::registry {

namespace {

// A value's type is the storage class of its data.
constexpr char kSchema[] = R"(
  PRAGMA foreign_keys = ON;
  CREATE TABLE IF NOT EXISTS keys (
    path TEXT NOT NULL COLLATE NOCASE PRIMARY KEY,
    parent TEXT COLLATE NOCASE REFERENCES keys ON DELETE CASCADE,
    name TEXT NOT NULL COLLATE NOCASE);
  CREATE INDEX IF NOT EXISTS children ON keys (parent);
  CREATE TABLE IF NOT EXISTS entries (
    key TEXT NOT NULL COLLATE NOCASE REFERENCES keys ON DELETE CASCADE,
    name TEXT NOT NULL COLLATE NOCASE,
    data NOT NULL,
    PRIMARY KEY (key, name));
)";

using Values = std::vector<Value>;

void Bind(sqlite3_stmt* statement, int index, const Value& value) {
  if (const auto* text = std::get_if<std::string>(&value)) {
    sqlite3_bind_text64(statement, index, text->data(), text->size(), SQLITE_STATIC, SQLITE_UTF8);
  } else if (const auto* number = std::get_if<std::uint32_t>(&value)) {
    sqlite3_bind_int64(statement, index, *number);
  } else if (const Binary& bytes = std::get<Binary>(value); bytes.empty()) {
    sqlite3_bind_zeroblob(statement, index, 0);
  } else {
    sqlite3_bind_blob64(statement, index, bytes.data(), bytes.size(), SQLITE_STATIC);
  }
}

Value FirstColumn(sqlite3_stmt* row) {
  const int type = sqlite3_column_type(row, 0);
  if (type == SQLITE_INTEGER) return static_cast<std::uint32_t>(sqlite3_column_int64(row, 0));
  const auto* begin = static_cast<const std::uint8_t*>(sqlite3_column_blob(row, 0));
  const auto* end = begin + sqlite3_column_bytes(row, 0);
  return type == SQLITE_BLOB ? Value(Binary(begin, end)) : Value(std::string(begin, end));
}

// Exclusive use, within this process, of the store of the present data folder.
class Store {
 public:
  Store() : lock_(Shared().mutex) {
    const std::filesystem::path file = DataHome() / "tovek/registry.db";
    if (Shared().connection && Shared().file == file) return;
    Shared().file = DataFolder() / file.filename();
    Shared().statements.Clear();  // They belong to the connection, which cannot close before them.
    if (OpenSqliteFile(Shared().file, kSchema, "your settings", Shared().connection) != SQLITE_OK)
      Shared().connection.reset();
  }

  // The first column of each row; none on failure.
  std::optional<Values> Run(const char* sql, const Values& parameters = {}) {
    sqlite3_stmt* prepared = Prepare(sql);
    int result = SQLITE_ERROR;
    Values rows;
    if (prepared) {
      for (int index = 0; const Value& parameter : parameters)
        Bind(prepared, ++index, parameter);
      while ((result = sqlite3_step(prepared)) == SQLITE_ROW)
        rows.push_back(FirstColumn(prepared));
      ResetSqliteStatement(prepared);
    }
    if (result == SQLITE_DONE) return rows;
    SetLastError(result == SQLITE_FULL ? kErrorDiskFull : kErrorGeneralFailure);
    return std::nullopt;
  }

  // For a statement that must yield a row.
  std::optional<Value> RunForOne(const char* sql, const Values& parameters) {
    const std::optional<Values> rows = Run(sql, parameters);
    if (rows && !rows->empty()) return rows->front();
    if (rows) SetLastError(kErrorFileNotFound);
    return std::nullopt;
  }

  template <typename Changes>
  bool Transact(Changes changes) {
    sqlite3* connection = Shared().connection.get();
    if (connection && !sqlite3_get_autocommit(connection)) return changes();  // Part of another.
    if (!Run("BEGIN IMMEDIATE")) return false;
    const auto rollBack = [](sqlite3* open) {
      sqlite3_exec(open, "ROLLBACK", nullptr, nullptr, nullptr);
    };
    std::unique_ptr<sqlite3, decltype(rollBack)> unfinished(connection);
    if (!changes() || !Run("COMMIT")) return false;
    unfinished.release();
    return true;
  }

 private:
  struct State {
    std::recursive_mutex mutex;
    std::filesystem::path file;
    SqliteConnection connection;
    // Prepared once for the connection, as settings are read often.
    SqliteStatements statements;
  };

  // Null without a connection, or for a statement that cannot be prepared.
  static sqlite3_stmt* Prepare(std::string_view sql) {
    State& state = Shared();
    sqlite3_stmt* prepared = nullptr;
    if (state.connection) state.statements.Prepare(state.connection.get(), sql, prepared);
    return prepared;
  }

  static State& Shared() {
    static auto* state = new State;  // Static objects use the registry until the process ends.
    return *state;
  }

  std::lock_guard<std::recursive_mutex> lock_;
};

// Without empty components.
std::string Normalize(std::string_view key) {
  std::string path;
  for (std::string_view name : text::Split(key, '\\')) {
    if (!name.empty()) path.append(path.empty() ? "" : "\\").append(name);
  }
  return path;
}

struct ValuePath {
  std::string_view key;
  std::string_view name;
};

ValuePath SplitPath(std::string_view path) {
  const std::size_t separator = path.rfind('\\');
  if (separator == std::string_view::npos) return {{}, path};
  return {path.substr(0, separator), path.substr(separator + 1)};
}

bool InsertKey(Store& store, const std::string& path) {
  if (path.empty()) {
    SetLastError(kErrorInvalidParameter);
    return false;
  }
  const auto [parent, name] = SplitPath(path);
  return (parent.empty() || InsertKey(store, std::string(parent))) &&
         store.Run("INSERT OR IGNORE INTO keys VALUES (?, NULLIF(?, ''), ?)",
                   {path, std::string(parent), std::string(name)});
}

std::vector<std::string> SelectNames(const char* sql, std::string_view key) {
  std::vector<std::string> names;
  for (const Value& name : Store().Run(sql, {Normalize(key)}).value_or(Values())) {
    if (const auto* spelled = std::get_if<std::string>(&name)) names.push_back(*spelled);
  }
  return names;
}

template <typename Type>
std::optional<Type> GetTyped(std::string_view path) {
  const auto [key, name] = SplitPath(path);
  const std::optional<Value> value = GetValue(key, name);
  if (!value || !std::holds_alternative<Type>(*value)) return std::nullopt;
  return std::get<Type>(*value);
}

}  // namespace

bool CreateKey(std::string_view key) {
  Store store;
  return store.Transact([&] { return InsertKey(store, Normalize(key)); });
}

bool KeyExists(std::string_view key) {
  return Store().RunForOne("SELECT 1 FROM keys WHERE path = ?", {Normalize(key)}).has_value();
}

bool DeleteKey(std::string_view key) {
  return Store()
      .RunForOne("DELETE FROM keys WHERE path = ? RETURNING 1", {Normalize(key)})
      .has_value();
}

std::vector<std::string> GetSubKeyNames(std::string_view key) {
  return SelectNames("SELECT name FROM keys WHERE parent = ? ORDER BY name", key);
}

std::vector<std::string> GetValueNames(std::string_view key) {
  return SelectNames("SELECT name FROM entries WHERE key = ? ORDER BY name", key);
}

std::optional<Value> GetValue(std::string_view key, std::string_view name) {
  return Store().RunForOne("SELECT data FROM entries WHERE key = ? AND name = ?",
                           {Normalize(key), std::string(name)});
}

bool SetValue(std::string_view key, std::string_view name, const Value& value) {
  const std::string path = Normalize(key);
  Store store;
  const bool stored = store.Transact([&] {
    return InsertKey(store, path) && store.Run(
                                         "INSERT INTO entries VALUES (?1, ?2, ?3) "
                                         "ON CONFLICT DO UPDATE SET data = ?3 WHERE data IS NOT ?3",
                                         {path, std::string(name), value});
  });
  const auto* command = std::get_if<std::string>(&value);
  if (stored && command) MirrorRegistryValue(path, name, *command);
  return stored;
}

bool DeleteValue(std::string_view key, std::string_view name) {
  const std::string path = Normalize(key);
  if (!Store().RunForOne("DELETE FROM entries WHERE key = ? AND name = ? RETURNING 1",
                         {path, std::string(name)})) {
    return false;
  }
  MirrorRegistryValue(path, name, {});
  return true;
}

std::optional<std::string> GetString(std::string_view path) {
  return GetTyped<std::string>(path);
}

std::optional<int> GetInteger(std::string_view path) {
  return GetTyped<std::uint32_t>(path);
}

bool SetString(std::string_view path, std::string_view value) {
  const auto [key, name] = SplitPath(path);
  return SetValue(key, name, std::string(value));
}

bool SetInteger(std::string_view path, int value) {
  const auto [key, name] = SplitPath(path);
  return SetValue(key, name, static_cast<std::uint32_t>(value));
}

void WriteTogether(const std::function<void()>& action) {
  bool ran = false;
  Store().Transact([&] {
    action();
    return ran = true;
  });
  if (!ran) action();  // The store can't be written just now, but the action may do more.
}

}  // namespace os::registry
