// The text form of KeyValues, as in layouts and data files. What it saves must read back the same.

#include "skarl2/controls/data/KeyValues.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  skarl2::KeyValues tree("fuzz");
  tree.LoadFromText({reinterpret_cast<const char*>(data), size});
  const std::string saved = tree.SaveToText();
  skarl2::KeyValues again("again");
  again.LoadFromText(saved);
  if (again.SaveToText() != saved) std::abort();
  return 0;
}
