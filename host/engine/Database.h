#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "host/os/SqliteFile.h"

namespace engine {

// The service's SQLite file: accounts, what they own, and which apps this machine keeps loading.
class Database {
 public:
  using Value = std::variant<int64_t, std::string_view>;
  using Row = std::vector<std::string>;

  // Creates the file and its tables when they are missing.
  explicit Database(const std::filesystem::path& file);

  // Runs one statement with the values in place of its parameters.
  std::vector<Row> Run(const char* statement, std::initializer_list<Value> values = {});
  // The same for a query of one column of numbers.
  std::vector<int> GetInts(const char* query, std::initializer_list<Value> values = {});
  // Keeps all that the work changes or, if it throws or the process dies, none of it.
  void Transact(const std::function<void()>& work);

 private:
  void Check(int result) const;

  os::SqliteConnection connection_;
};

}  // namespace engine
