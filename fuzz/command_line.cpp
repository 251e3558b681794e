// A command line, as a second client or a link hands it over: split into words, and joined again
// for a game, which must read back the same words.

#include <cstdlib>
#include <string>
#include <vector>

#include "host/os/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> words =
      os::SplitCommandLine({reinterpret_cast<const char*>(data), size});
  if (os::SplitCommandLine(os::JoinCommandLine(words)) != words) std::abort();
  return 0;
}
