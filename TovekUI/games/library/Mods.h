#pragma once

#include <string>
#include <vector>

// A third party's game that another game runs from one of its folders.
struct Mod {
  std::string folder;
  std::string title;

  bool operator==(const Mod&) const = default;
};

// The mods in a game's folder, leaving out the folders of listed games.
std::vector<Mod> FindMods(const std::string& hostFolder);
