#include "host/os/store/Registry.h"

#include <memory>
#include <mutex>
#include <span>
#include <string_view>

#include "Interfaces/Text.h"
#include "host/os/desktop/DesktopEntry.h"
#include "host/os/files/Folders.h"
#include "host/os/store/SqliteDatabase.h"
#include "host/os/system/LastError.h"

namespace os::registry {

namespace {

// A value's type is the storage class of its data. The store is read in a few scans of a value of
// every game and otherwise a value at a time, so that a few pages are enough to keep in memory:
// the system keeps the file's pages besides. SQLite would keep 2 MiB of them.
constexpr char kSchema[] = R"(
  PRAGMA foreign_keys = ON;
  PRAGMA cache_size = -256;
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
  CREATE INDEX IF NOT EXISTS named ON entries (name, key, data);
)";

using Values = std::vector<Value>;

SqliteValue ToSqlite(const Value& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return std::string_view(*text);
  if (const auto* number = std::get_if<std::uint32_t>(&value)) return std::int64_t{*number};
  return SqliteBlob{std::get<Binary>(value)};
}

Value ReadColumn(const SqliteRow& row, int column) {
  if (row.IsNumber(column)) return static_cast<std::uint32_t>(row.GetNumber(column));
  const std::string_view bytes = row.GetBytes(column);
  if (row.IsBlob(column)) return Binary(bytes.begin(), bytes.end());
  return std::string(bytes);
}

void TellOfFailure(const SqliteFailure& failure) {
  SetLastError(failure.IsDiskFull() ? kErrorDiskFull : kErrorGeneralFailure);
}

// Exclusive use, within this process, of the store of the present data folder.
class Store {
 public:
  Store() : lock_(Shared().mutex) {
    const std::filesystem::path file = DataHome() / "tovek/registry.db";
    if (Shared().database.IsOpen() && Shared().file == file) return;
    Shared().file = DataFolder() / file.filename();
    // It holds values of each game, so that reading all of it at each start would cost more as the
    // library grows.
    Shared().database.Open(Shared().file, kSchema, "your settings", SqliteCheck::kPagesAsRead);
  }

  // The first `columns` columns of each row, one row after another; none on failure.
  std::optional<Values> Run(const char* sql, const Values& parameters = {}, int columns = 1) {
    std::vector<SqliteValue> values;
    for (const Value& parameter : parameters)
      values.push_back(ToSqlite(parameter));
    Values rows;
    const auto read = [&rows, columns](const SqliteRow& row) {
      for (int column = 0; column < columns; ++column)
        rows.push_back(ReadColumn(row, column));
    };
    if (!Shared().database.Run(sql, values, read)) return std::nullopt;
    return rows;
  }

  // For a statement that must yield a row.
  std::optional<Value> RunForOne(const char* sql, const Values& parameters) {
    const std::optional<Values> rows = Run(sql, parameters);
    if (rows && !rows->empty()) return rows->front();
    if (rows) SetLastError(kErrorFileNotFound);
    return std::nullopt;
  }

  bool Read(const char* sql, std::span<const SqliteValue> parameters,
            const SqliteDatabase::RowReader& read) {
    return Shared().database.Run(sql, parameters, read);
  }

  std::uint64_t GetStepsTaken() const { return Shared().database.GetStepsTaken(); }

  bool Transact(const std::function<bool()>& changes) {
    return Shared().database.Transact(changes);
  }

 private:
  struct State {
    std::recursive_mutex mutex;
    std::filesystem::path file;
    // Its statements are prepared once, as settings are read often.
    SqliteDatabase database{TellOfFailure};
  };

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

std::vector<std::pair<std::string, Value>> GetValueOfSubKeys(std::string_view key,
                                                             std::string_view name) {
  const std::string path = Normalize(key);
  std::vector<std::pair<std::string, Value>> values;
  const auto read = [&values, prefix = path.size() + 1](const SqliteRow& row) {
    values.emplace_back(std::string(row.GetBytes(0).substr(prefix)), ReadColumn(row, 1));
  };
  // The values of one name follow one another in order of key in the index of names, and the
  // subkeys' paths among them lie between "key\" and "key]": what is read is what is given.
  const SqliteValue parameters[] = {std::string_view(path), name};
  Store store;
  if (!store.Read("SELECT key, data FROM entries INDEXED BY named "
                  "WHERE name = ?2 AND key > ?1 || '\\' AND key < ?1 || ']' "
                  "AND instr(substr(key, length(?1) + 2), '\\') = 0 ORDER BY key",
                  parameters, read)) {
    values.clear();
  }
  return values;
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

std::uint64_t GetStepsTaken() {
  return Store().GetStepsTaken();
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
