#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/os/store/SqliteDatabase.h"

namespace engine {

// The service's SQLite file: accounts, what they own, and which apps this machine keeps loading.
class Database {
 public:
  using Value = os::SqliteValue;
  using Row = std::vector<std::string>;

  // Creates the file and its tables when they are missing.
  explicit Database(const std::filesystem::path& file);

  // Runs one statement with the values in place of its parameters.
  std::vector<Row> Run(const char* statement, std::initializer_list<Value> values = {});
  // The same for a query of one column of numbers.
  std::vector<int> GetInts(const char* query, std::initializer_list<Value> values = {});
  // Keeps all that the work changes or, if it throws or the process dies, none of it.
  void Transact(const std::function<void()>& work);

  // Moves on whenever this connection changes a row or undoes a change, so that what was read
  // while it stands still is still true.
  uint64_t GetGeneration() const;

 private:
  // Every statement that has run stays ready to run again.
  os::SqliteDatabase database_;
};

// What a query gave, kept until the database changes or the query is asked for another key.
template <typename Value, typename Key = int64_t>
class CachedRead {
 public:
  template <typename Read>
  const Value& Get(const Database& database, const Key& key, const Read& read) {
    const uint64_t generation = database.GetGeneration();
    if (!value_ || generation != generation_ || key != key_) {
      value_.reset();
      value_ = read();
      generation_ = generation;
      key_ = key;
    }
    return *value_;
  }

 private:
  std::optional<Value> value_;
  uint64_t generation_ = 0;
  Key key_{};
};

}  // namespace engine
