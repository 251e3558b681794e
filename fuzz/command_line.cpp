// A command line, as a second client or a link hands it over: split into words, and joined again
// for a game, which must read back the same words, both as the engine splits a launch text and as
// the client reads a handed-over line, token by token.

#include <cstdlib>
#include <string>
#include <vector>

#include "host/os/processes/CommandLine.h"
#include "skarl2/controls/data/ParseToken.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> words =
      os::SplitCommandLine({reinterpret_cast<const char*>(data), size});
  const std::string line = os::JoinCommandLine(words);
  if (os::SplitCommandLine(line) != words) std::abort();

  static constexpr skarl2::CharacterSet kBlanks(" \n\t");
  std::vector<std::string> tokens;
  for (auto token = skarl2::ParseToken(line, kBlanks); token;
       token = skarl2::ParseToken(token->rest, kBlanks))
    tokens.push_back(os::DecodeWord(token->text));
  if (tokens != words) std::abort();
  return 0;
}
