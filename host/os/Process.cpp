#include "host/os/Process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <future>
#include <thread>
#include <utility>
#include <vector>

#include "host/os/LastError.h"
#include "host/os/Paths.h"

namespace os {

namespace {

OutsideOpener& Opener() {
  static OutsideOpener opener;
  return opener;
}

// A file's name becomes a full path, so that it cannot be taken for a switch.
std::string AsOpenerArgument(std::string_view target) {
  const bool hasScheme = !target.starts_with('-') && target.find(':') < target.find_first_of("/\\");
  std::error_code ignored;
  return hasScheme ? std::string(target) : absolute(ResolvePath(target), ignored).native();
}

// Points into the arguments.
std::vector<char*> AsArgumentVector(std::span<const std::string> arguments) {
  std::vector<char*> words;
  for (const std::string& argument : arguments)
    words.push_back(const_cast<char*>(argument.c_str()));
  words.push_back(nullptr);
  return words;
}

std::optional<pid_t> Spawn(std::span<const std::string> arguments,
                           const std::filesystem::path& workingFolder) {
  if (arguments.empty()) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  if (!workingFolder.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK);

  pid_t child = 0;
  const std::vector<char*> words = AsArgumentVector(arguments);
  const int error = posix_spawnp(&child, words[0], &actions, &attributes, words.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (error == 0) return child;
  SetLastErrorFromErrno(error);
  return std::nullopt;
}

std::optional<int> WaitForExit(pid_t child) {
  int status = 0;
  if (TEMP_FAILURE_RETRY(waitpid(child, &status, 0)) < 0 || !WIFEXITED(status)) return std::nullopt;
  return WEXITSTATUS(status);
}

}  // namespace

bool StartDetachedProcess(std::span<const std::string> arguments,
                          const std::filesystem::path& workingFolder) {
  const std::optional<pid_t> child = Spawn(arguments, workingFolder);
  if (child) std::thread(WaitForExit, *child).detach();
  return child.has_value();
}

std::optional<int> RunProcess(std::span<const std::string> arguments) {
  const std::optional<pid_t> child = Spawn(arguments, {});
  return child ? WaitForExit(*child) : std::nullopt;
}

RunOutcome RunProcessWithin(std::span<const std::string> arguments,
                            std::chrono::milliseconds patience) {
  const std::optional<pid_t> child = Spawn(arguments, {});
  if (!child) return RunOutcome::kNotStarted;
  std::packaged_task waitForExit(WaitForExit);
  const auto exit = waitForExit.get_future();
  std::thread(std::move(waitForExit), *child).detach();
  return exit.wait_for(patience) == std::future_status::ready ? RunOutcome::kEnded
                                                              : RunOutcome::kStillRunning;
}

void ReplaceProcess(std::span<const std::string> arguments) {
  if (arguments.empty()) return;
  execv(arguments.front().c_str(), AsArgumentVector(arguments).data());
  SetLastErrorFromErrno(errno);
}

bool OpenOutside(std::string_view target) {
  if (target.empty()) return false;
  if (Opener()) return Opener()(target);
  const std::string arguments[] = {"xdg-open", AsOpenerArgument(target)};
  return StartDetachedProcess(arguments);
}

OutsideOpener SetOutsideOpener(OutsideOpener opener) {
  return std::exchange(Opener(), std::move(opener));
}

}  // namespace os
