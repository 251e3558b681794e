#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

// The settings store that all of a user's clients share: a tree of keys with typed values, kept in
// the data folder. A key is a backslash-separated path such as "HKEY_CURRENT_USER\Software". Names
// keep their spelling and match in any case. Any thread or process may call; a failure sets the
// last error.
namespace os::registry {

using Binary = std::vector<std::uint8_t>;
using Value = std::variant<std::string, std::uint32_t, Binary>;

// Makes the keys above it as well. True when it exists already.
bool CreateKey(std::string_view key);
bool KeyExists(std::string_view key);
// With its values and subkeys. False when there is no such key.
bool DeleteKey(std::string_view key);

// In order of name.
std::vector<std::string> GetSubKeyNames(std::string_view key);
std::vector<std::string> GetValueNames(std::string_view key);

// The value of that name in each subkey that has one, with the subkey's name, in order of name.
std::vector<std::pair<std::string, Value>> GetValueOfSubKeys(std::string_view key,
                                                             std::string_view name);

// The empty name is the key's default value. Setting a value makes its key.
std::optional<Value> GetValue(std::string_view key, std::string_view name);
bool SetValue(std::string_view key, std::string_view name, const Value& value);
bool DeleteValue(std::string_view key, std::string_view name);

// By a path that ends in the value's name. None for a value of another type.
std::optional<std::string> GetString(std::string_view path);
std::optional<int> GetInteger(std::string_view path);
bool SetString(std::string_view path, std::string_view value);
bool SetInteger(std::string_view path, int value);

// The store's work so far, in the steps of its statements: what reads of a different size cost.
std::uint64_t GetStepsTaken();

// Makes the action's changes reach the disk in one write rather than one each. All other threads
// and writers wait meanwhile.
void WriteTogether(const std::function<void()>& action);

}  // namespace os::registry
