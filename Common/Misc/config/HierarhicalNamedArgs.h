#pragma once

#include <iosfwd>
#include <map>
#include <string>
#include <string_view>

#include "Common/Misc/config/NamedArgs.h"

namespace common {

// Named values in dotted namespaces. The name a.b.Name sees the values of the global namespace, of
// a and of a.b; a name defined at two of these levels is an error unless the inner one has a '!'.
class HierarhicalNamedArgs {
 public:
  struct DottedName {
    std::string namespaceName;  // Empty for the global namespace.
    std::string valueName;
  };

  HierarhicalNamedArgs() = default;
  explicit HierarhicalNamedArgs(const CNamedArgs& globalArgs) : namespaces_{{"", globalArgs}} {}

  // Each line holds pairs, after the name of their namespace if they have one.
  void ReadFromStream(std::istream& stream);

  // Every value that the namespace sees.
  CNamedArgs CollectNamespace(std::string_view namespaceName) const;

  bool IsDefined(std::string_view name) const;
  std::string GetValue(std::string_view name) const;
  void SetValue(std::string_view name, const std::string& value);

  static DottedName SplitName(std::string_view name);

 private:
  void ReadLine(std::string_view line);

  std::map<std::string, CNamedArgs, std::less<>> namespaces_;
};

}  // namespace common
