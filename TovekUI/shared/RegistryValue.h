#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

// One of the client's values in the registry:
//
//   ClientValue("Rate").GetString().value_or("3500");
//   AppValue(appId, "LaunchOptions").SetString(options);
class RegistryValue {
 public:
  explicit RegistryValue(std::string path) : path_(std::move(path)) {}

  const std::string& GetPath() const { return path_; }

  std::optional<std::string> GetString() const;
  std::optional<int> GetInt() const;
  bool IsOn() const { return GetInt().value_or(0) != 0; }
  bool SetString(std::string_view value) const;
  bool SetInt(int value) const;

 private:
  std::string path_;
};

// The name may lead through subkeys, so check any part that comes from outside with `IsSafeName`.
RegistryValue ClientValue(std::string_view name);
RegistryValue AppValue(int appId, std::string_view name);

// The user's language; "english" until one is chosen.
std::string GetLanguage();

// The lowest rate also stands for one that the user has yet to choose.
inline constexpr int kLowestConnectionRate = 1500;
int GetConnectionRate();
