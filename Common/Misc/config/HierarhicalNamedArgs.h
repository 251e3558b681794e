#pragma once

#include <iosfwd>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "Common/Misc/config/NamedArgs.h"

namespace common {

// Named values in dotted namespaces. The name a.b.Name sees the values of the global namespace, of
// a and of a.b; a name defined at two of these levels is an error unless the inner one has a '!'.
// Lookups keep what each namespace sees until the next change, and several threads may make them.
class HierarhicalNamedArgs {
 public:
  struct DottedName {
    std::string namespaceName;  // Empty for the global namespace.
    std::string valueName;
  };

  HierarhicalNamedArgs() = default;
  explicit HierarhicalNamedArgs(const CNamedArgs& globalArgs) : namespaces_{{"", globalArgs}} {}
  HierarhicalNamedArgs(const HierarhicalNamedArgs& other) : namespaces_(other.namespaces_) {}
  HierarhicalNamedArgs& operator=(const HierarhicalNamedArgs& other);

  // Each line holds pairs, after the name of their namespace if they have one.
  void ReadFromStream(std::istream& stream);

  // Every value that the namespace sees.
  CNamedArgs CollectNamespace(std::string_view namespaceName) const;

  bool IsDefined(std::string_view name) const;
  std::string GetValue(std::string_view name) const;
  void SetValue(std::string_view name, const std::string& value);

  static DottedName SplitName(std::string_view name);

 private:
  using Namespaces = std::map<std::string, CNamedArgs, std::less<>>;

  void ReadLine(std::string_view line);
  // What the namespace sees, collected at its first lookup. The caller holds `lock_`.
  const CNamedArgs& Visible(std::string_view namespaceName) const;

  Namespaces namespaces_;
  mutable std::mutex lock_;
  mutable Namespaces visible_;  // Only namespaces whose collection succeeded.
};

}  // namespace common
