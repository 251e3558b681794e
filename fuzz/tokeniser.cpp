// The tokeniser that command lines, links and scripts are split with.

#include <string_view>

#include "skarl2/controls/data/ParseToken.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // The first byte picks the break set, so both are tried.
  const skarl2::CharacterSet& breaks =
      size > 0 && data[0] % 2 ? skarl2::kBreakSetWithoutColon : skarl2::kDefaultBreakSet;
  for (auto token = skarl2::ParseToken(text, breaks); token;
       token = skarl2::ParseToken(token->rest, breaks)) {
  }
  return 0;
}
