#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace skarl2::runtime {

// What the runtime has done that leaves no other trace, kept only while automation listens.
struct Journal {
  void NoteDebugOutput(std::string_view text) {
    if (listening) debugOutput += text;
  }
  void NoteSound(std::string_view file) {
    if (listening) sounds.emplace_back(file);
  }
  void NoteMissing(std::string_view name) {
    if (listening && std::ranges::find(missing, name) == missing.end()) missing.emplace_back(name);
  }

  bool listening = false;
  std::string debugOutput;
  std::vector<std::string> sounds;
  std::vector<std::string> missing;
};

}  // namespace skarl2::runtime
