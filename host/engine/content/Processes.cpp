#include "host/engine/content/Processes.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <system_error>
#include <utility>

#include "host/engine/Catalogue.h"
#include "host/engine/EngineFailure.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

using Words = std::vector<std::string>;

Words SplitArguments(std::string_view line) {
  Words words;
  bool inWord = false;
  bool quoted = false;
  for (const char c : line) {
    if (!quoted && (c == ' ' || c == '\t')) {
      inWord = false;
      continue;
    }
    if (!std::exchange(inWord, true)) words.emplace_back();
    if (c == '"') {
      quoted = !quoted;
    } else {
      words.back() += c;
    }
  }
  return words;
}

Words MakeEnvironment(const App& game) {
  Words environment = {"TovekAppId=" + std::to_string(game.id), "TovekAppName=" + game.name};
  for (char** entry = environ; *entry; ++entry) {
    if (!std::string_view(*entry).starts_with("TovekApp")) environment.emplace_back(*entry);
  }
  return environment;
}

std::vector<char*> PointTo(Words& words) {
  std::vector<char*> pointers;
  for (std::string& word : words) {
    pointers.push_back(word.data());
  }
  pointers.push_back(nullptr);
  return pointers;
}

// The child gets a session of its own and none of our files or signal settings.
pid_t Spawn(Words command, Words environment, const fs::path& folder) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);

  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t signals;
  sigemptyset(&signals);
  posix_spawnattr_setsigmask(&attributes, &signals);
  sigfillset(&signals);
  posix_spawnattr_setsigdefault(&attributes, &signals);
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  pid_t process = 0;
  const int error = posix_spawn(&process, command.front().c_str(), &actions, &attributes,
                                PointTo(command).data(), PointTo(environment).data());
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    throw std::system_error(error, std::generic_category(), "Cannot start " + command.front());
  }
  return process;
}

}  // namespace

void Processes::Start(const App& game, const fs::path& folder, std::string_view arguments) {
  Words command = SplitArguments(arguments);
  command.insert(command.begin(), FindProgram(game, folder));
  running_.push_back(Spawn(std::move(command), MakeEnvironment(game), folder));
}

int Processes::CountRunning() {
  std::erase_if(running_, [](pid_t process) { return waitpid(process, nullptr, WNOHANG) != 0; });
  return static_cast<int>(running_.size());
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
