#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Common/Inc/ThreadSafeCountedPtr.h"

namespace common {

// Typed settings under dotted names. An empty value counts as absent; a malformed one throws.
// Several threads may read at once.
class CConfigTree {
 public:
  virtual ~CConfigTree() = default;

  // A tree whose global namespace holds everything that the named namespace sees.
  virtual ThreadSafeCountedPtr<CConfigTree> CreateSubTree(std::string_view name) const = 0;

  virtual std::optional<std::string> GetString(std::string_view name) const = 0;
  virtual std::optional<std::int32_t> GetInt(std::string_view name) const = 0;
  virtual std::optional<std::uint32_t> GetUInt(std::string_view name) const = 0;

  // True only for "on", "yes" and "1".
  virtual std::optional<bool> GetBool(std::string_view name) const = 0;

  // A name that is defined already can only be set again with a leading '!'.
  virtual void SetString(std::string_view name, const std::string& value) = 0;
  virtual void SetUInt(std::string_view name, std::uint32_t value) = 0;

  // These throw CRuntimeError for a value that is not allowed, be it the default. A `maxLength` of
  // 0 allows any length.
  std::uint32_t GetUIntInRange(std::string_view name, std::uint32_t defaultValue,
                               std::uint32_t minimum, std::uint32_t maximum) const;
  std::string GetStringMaxLength(std::string_view name, const std::string& defaultValue,
                                 std::size_t maxLength) const;

  bool GetBoolStrict(std::string_view name, bool defaultValue) const;
  std::string GetStringOrEmpty(std::string_view name) const;
};

}  // namespace common
