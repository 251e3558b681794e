#pragma once

#include <string_view>
#include <vector>

namespace skarl2 {
class KeyValues;
}

namespace engine {

// One key of a catalogue file's section. A key that holds a section has no text.
struct TextKey {
  std::string_view name;
  std::string_view value;
  bool isText = true;
};

// The keys of a file's one section as the toolkit's reader reads them, for a file of the plain
// form: names and texts in quotes without escapes, no name twice, no section within, comments and
// white space between. The views point into the text. False for any other text, which only the
// toolkit's reader knows how to read.
bool ReadPlainKeys(std::string_view text, std::vector<TextKey>& keys);

// The keys of a section that the toolkit's reader has read, which point into it.
void ListKeys(const skarl2::KeyValues& section, std::vector<TextKey>& keys);

}  // namespace engine
