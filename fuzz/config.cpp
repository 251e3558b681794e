// The main configuration file, with its namespaces and named values.

#include <string>

#include "Common/Inc/Exceptions.h"
#include "Common/Misc/config/ConfigDatabase.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const common::CConfigDatabase config(std::string(reinterpret_cast<const char*>(data), size),
                                         common::ConfigSource::kText);
    config.GetString("GeneralDirectoryServer_FindServerIPAddrPorts");
  } catch (const common::CRuntimeError&) {
    // A file that does not follow the syntax is refused.
  }
  return 0;
}
