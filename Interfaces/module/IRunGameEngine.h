#pragma once

#include <string_view>

#include "Interfaces/Interface.h"

// Lets a module start a game or a mod by its game folder. False when no launch was asked for.
class IRunGameEngine : public IBaseInterface {
 public:
  static constexpr char kVersion[] = "RunGameEngine005";

  virtual bool RunGameByDir(std::string_view gameDir, std::string_view parameters) = 0;
  virtual bool RunGameByDirForEngine(std::string_view gameDir, std::string_view parameters,
                                     bool newerEngine) = 0;
};
