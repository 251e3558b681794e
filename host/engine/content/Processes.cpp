#include "host/engine/content/Processes.h"

#include <unistd.h>

#include <string>
#include <vector>

#include "host/engine/Catalogue.h"
#include "host/engine/EngineFailure.h"
#include "host/os/processes/CommandLine.h"
#include "host/os/processes/Environment.h"
#include "host/os/system/LastError.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

using Words = std::vector<std::string>;

// A game learns which app it is; what an earlier game was told does not reach it.
Words MakeEnvironment(const App& game) {
  Words environment = {"TovekAppId=" + std::to_string(game.id), "TovekAppName=" + game.name.str()};
  for (std::string& variable : os::GetWholeEnvironment()) {
    if (!variable.starts_with("TovekApp")) environment.push_back(std::move(variable));
  }
  return environment;
}

}  // namespace

void Processes::RequireNotRunning(const App& game) {
  ForgetEnded();
  if (running_.contains(game.id)) {
    throw EngineFailure(
        EngineCode::kAlreadyRunning,
        game.name.str() + " is already running.\nClose it before you start it again.");
  }
}

void Processes::Start(const App& game, const fs::path& folder, std::string_view arguments) {
  RequireNotRunning(game);
  Words command = os::SplitCommandLine(arguments);
  const fs::path program = FindProgram(game, folder);
  command.insert(command.begin(), program);
  std::optional<os::ChildProcess> process = os::ChildProcess::Start(
      command, {.workingFolder = folder, .environment = MakeEnvironment(game)});
  if (!process) {
    throw EngineFailure(EngineCode::kUnknown,
                        "Cannot start " + program.string() + ": " +
                            os::DescribeError(os::GetLastError()).value_or("it cannot be run."));
  }
  running_.insert_or_assign(game.id, std::move(*process));
}

int Processes::CountRunning() {
  ForgetEnded();
  return static_cast<int>(running_.size());
}

void Processes::ForgetEnded() {
  std::erase_if(running_, [](const auto& entry) { return entry.second.HasEnded(); });
}

fs::path Processes::FindProgram(const App& game, const fs::path& folder) const {
  const fs::path program = fs::path(game.GetInfo("program")).lexically_normal();
  Require(!program.empty() && program.is_relative() && *program.begin() != "..",
          EngineCode::kBadArgument, "The app's program must lie in its folder.");
  for (const fs::path& candidate : {folder / program, sharedPrograms_ / program}) {
    if (fs::is_regular_file(candidate)) return candidate;
  }
  throw EngineFailure(EngineCode::kNotFound, "There is no " + (folder / program).string());
}

}  // namespace engine
