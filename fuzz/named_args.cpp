// Named arguments: a line of name=value pairs, then lookups and erasure of every name it holds.

#include <sstream>
#include <string>

#include "Common/Inc/Exceptions.h"
#include "Common/Misc/config/NamedArgs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  common::CNamedArgs args;
  try {
    args.ParseArgsLine({reinterpret_cast<const char*>(data), size});
  } catch (const common::CRuntimeError&) {
    // The pairs before the error stay.
  }
  std::ostringstream pairs;
  args.WriteToStream(pairs);
  std::istringstream lines(pairs.str());
  for (std::string line; std::getline(lines, line);) {
    const std::string name = line.substr(0, line.find('='));
    if (name.empty()) continue;
    if (const std::string alias = common::CNamedArgs::GetAliasName(name); !alias.empty())
      args.GetValueOrEmpty(alias);
    args.GetValueOrEmpty(name);
    args.Erase(name);
  }
  return 0;
}
