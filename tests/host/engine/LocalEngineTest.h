#pragma once

#include <gmock/gmock.h>

#include "tests/support/PrivateHome.h"
#include "tests/support/engine/ScriptedEngine.h"

namespace test {

// Runs the staged local engine with nothing scripted.
class LocalEngineTest : public testing::Test {
 protected:
  // Calls an immediate function, or starts a call and waits for it.
  template <typename Function, typename... Arguments>
  static EngineCode Call(Function* function, Arguments... arguments) {
    EngineError error;
    const auto result = function(arguments..., &error);
    if (error.IsRunning()) TovekBlockingCall(result, EngineBlockingMode::kShared, &error);
    return error.code;
  }

  // The files of the data folder that contain the text.
  static std::vector<std::filesystem::path> FilesWith(std::string_view secret) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(DataFolder())) {
      if (entry.is_regular_file() && ReadFile(entry).find(secret) != std::string::npos) {
        files.push_back(entry);
      }
    }
    return files;
  }

  ScriptedEngine engine_;
};

}  // namespace test
