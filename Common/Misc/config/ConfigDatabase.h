#pragma once

#include "Common/Misc/config/ConfigTree.h"
#include "Common/Misc/config/HierarhicalNamedArgs.h"

namespace common {

enum class ConfigSource { kFile, kText };

// A configuration tree in memory, read once from a file or a text and never written back.
class CConfigDatabase : public CConfigTree {
 public:
  CConfigDatabase(const std::string& pathOrText, ConfigSource source);
  explicit CConfigDatabase(const CNamedArgs& globalArgs) : store_(globalArgs) {}

  bool IsDefined(std::string_view name) const;
  CNamedArgs GetNamespaceArgs(std::string_view namespaceName) const;

  // Empty for a name that is not defined.
  std::string GetValueText(std::string_view name) const;
  void SetValueText(std::string_view name, const std::string& value);

  // CConfigTree:
  ThreadSafeCountedPtr<CConfigTree> CreateSubTree(std::string_view name) const override;
  std::optional<std::string> GetString(std::string_view name) const override;
  std::optional<std::int32_t> GetInt(std::string_view name) const override;
  std::optional<std::uint32_t> GetUInt(std::string_view name) const override;
  std::optional<bool> GetBool(std::string_view name) const override;
  void SetString(std::string_view name, const std::string& value) override;
  void SetUInt(std::string_view name, std::uint32_t value) override;

 private:
  HierarhicalNamedArgs store_;
};

}  // namespace common
