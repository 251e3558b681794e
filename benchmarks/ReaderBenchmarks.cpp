// Reading files of many entries: a KeyValues file with many keys in one section, and a
// configuration line of many pairs.

#include <string>

#include "Common/Misc/config/NamedArgs.h"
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

double ParseManyPairs(int count) {
  std::string line;
  for (int pair = 0; pair < count; ++pair) {
    line += "k" + std::to_string(pair) + "=1 ";
  }
  return Time([&] { const common::CNamedArgs args(line); });
}

const Ratio kRatios[] = {
    Ratio::OfGrowth("KeyValuesLoad", LoadManyKeys),
    Ratio::OfGrowth("ConfigLineParse", ParseManyPairs),
};

}  // namespace
}  // namespace bench
