// Reading a KeyValues file of many keys in one section.

#include <string>

#include "benchmarks/Ratio.h"
#include "skarl2/controls/data/KeyValues.h"

namespace bench {
namespace {

double LoadManyKeys(int count) {
  std::string text = "r {\n";
  for (int key = 0; key < count; ++key) {
    text += "k" + std::to_string(key) + " 1\n";
  }
  text += "}\n";
  return Time([&] {
    skarl2::KeyValues tree("r");
    tree.LoadFromText(text);
  });
}

const Ratio kRatios[] = {
    Ratio::OfGrowth("KeyValuesLoad", LoadManyKeys),
};

}  // namespace
}  // namespace bench
