#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "Interfaces/runtime/Handles.h"

namespace skarl2::runtime {

// What the runtime has done that leaves no other trace, kept only while automation listens.
struct Journal {
  void NoteDebugOutput(std::string_view text) {
    if (listening) debugOutput += text;
  }
  // Debug output goes to standard error unless automation listens.
  void Print(const std::string& line) {
    NoteDebugOutput(line);
    if (!listening) std::fputs(line.c_str(), stderr);
  }
  void NoteSound(std::string_view file) {
    if (listening) sounds.emplace_back(file);
  }
  void NoteMissing(std::string_view name) {
    if (listening && std::ranges::find(missing, name) == missing.end()) missing.emplace_back(name);
  }

  void NotePainted(RuntimePanel panel) {
    // Nobody reads what is older.
    constexpr std::size_t kMaxPainted = 100'000;
    if (!listening) return;
    if (painted.size() >= kMaxPainted) painted.clear();
    painted.push_back(panel);
  }

  bool listening = false;
  std::string debugOutput;
  std::vector<std::string> sounds;
  std::vector<std::string> missing;
  std::vector<RuntimePanel> painted;
};

}  // namespace skarl2::runtime
