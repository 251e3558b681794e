#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string_view>
#include <vector>

namespace engine {

struct App;

// The games that this client has started. They outlive it.
class Processes {
 public:
  // Where a program is looked for when the game's own folder does not have it.
  explicit Processes(std::filesystem::path sharedPrograms)
      : sharedPrograms_(std::move(sharedPrograms)) {}

  // Arguments are separated by blanks, except between double quotes. No shell is involved.
  void Start(const App& game, const std::filesystem::path& folder, std::string_view arguments);
  int CountRunning();

 private:
  std::filesystem::path FindProgram(const App& game, const std::filesystem::path& folder) const;

  std::filesystem::path sharedPrograms_;
  std::vector<pid_t> running_;
};

}  // namespace engine
