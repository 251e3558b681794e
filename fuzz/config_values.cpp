// The configuration's number readers and sub-trees: every name that each namespace of the file
// sees is read as each kind of value, from the whole tree and from the namespace's own sub-tree.

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "Common/Inc/Exceptions.h"
#include "Common/Misc/config/ConfigDatabase.h"

namespace {

constexpr std::uint32_t kLeast = 1;
constexpr std::uint32_t kMost = 65'535;
constexpr std::size_t kLongest = 8;

// The names that the namespace sees, as they are stored.
std::vector<std::string> VisibleNames(const common::CConfigDatabase& config,
                                      const std::string& namespaceName) {
  std::ostringstream pairs;
  config.GetNamespaceArgs(namespaceName).WriteToStream(pairs);
  std::istringstream lines(pairs.str());
  std::vector<std::string> names;
  for (std::string line; std::getline(lines, line);) {
    if (const std::size_t equals = line.find('='); equals != 0 && equals != line.npos)
      names.push_back(line.substr(0, equals));
  }
  return names;
}

// Each reading may refuse the value; none may do anything else.
void ReadEveryWay(const common::CConfigTree& tree, const std::string& name) {
  const auto attempt = [](auto read) {
    try {
      read();
    } catch (const common::CRuntimeError&) {
      // A value of the wrong kind, or a name defined twice.
    }
  };
  attempt([&] { tree.GetString(name); });
  attempt([&] { tree.GetInt(name); });
  attempt([&] { tree.GetUInt(name); });
  attempt([&] { tree.GetBool(name); });
  attempt([&] { tree.GetUIntInRange(name, kLeast, kLeast, kMost); });
  attempt([&] { tree.GetStringMaxLength(name, "", kLongest); });
  attempt([&] { tree.GetBoolStrict(name, false); });
}

void ReadNamespace(const common::CConfigDatabase& config, const std::string& namespaceName) {
  const std::vector<std::string> names = VisibleNames(config, namespaceName);
  const auto subTree = config.CreateSubTree(namespaceName);
  for (const std::string& name : names) {
    ReadEveryWay(*subTree, name);
    ReadEveryWay(config, namespaceName.empty() ? name : namespaceName + '.' + name);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const common::CConfigDatabase config(text, common::ConfigSource::kText);
    // A namespace's name leads its line.
    std::istringstream lines(text);
    std::vector<std::string> namespaces = {""};
    for (std::string line; std::getline(lines, line);) {
      std::istringstream words(line);
      if (std::string first; words >> first && first.find('=') == first.npos)
        namespaces.push_back(first);
    }
    for (const std::string& namespaceName : namespaces) {
      try {
        ReadNamespace(config, namespaceName);
      } catch (const common::CRuntimeError&) {
        // A name defined at two levels, or a namespace that is badly formed.
      }
    }
  } catch (const common::CRuntimeError&) {
    // A file that does not follow the syntax is refused.
  }
  return 0;
}
