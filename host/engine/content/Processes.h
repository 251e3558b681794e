#pragma once

#include <filesystem>
#include <map>
#include <string_view>

#include "host/os/processes/Process.h"

namespace engine {

struct App;

// The games that this client has started. They may outlive it.
class Processes {
 public:
  // Where a program is looked for when the game's own folder does not have it.
  explicit Processes(std::filesystem::path sharedPrograms)
      : sharedPrograms_(std::move(sharedPrograms)) {}

  // Fails while a copy of the game that this client started still runs.
  void RequireNotRunning(const App& game);
  // The arguments are a line that `os::SplitCommandLine` reads. No shell is involved.
  void Start(const App& game, const std::filesystem::path& folder, std::string_view arguments);
  int CountRunning();

 private:
  std::filesystem::path FindProgram(const App& game, const std::filesystem::path& folder) const;
  void ForgetEnded();

  std::filesystem::path sharedPrograms_;
  std::map<int, os::ChildProcess> running_;  // By app id.
};

}  // namespace engine
