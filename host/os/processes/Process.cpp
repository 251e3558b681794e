/*
 * Starts other programs and reports how they end. Spawn launches the child, and
 * ChildProcess::Start gives it a detached thread that waits for it and records the result in a
 * shared End. HasEnded, WaitFor and Wait only look at that record under its mutex, so they can be
 * called repeatedly and in any order. The functions that run, detach or open something build on
 * Start, whereas ReplaceProcess executes the program in this very process.
 */
#include "host/os/processes/Process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "host/os/files/Paths.h"
#include "host/os/processes/Environment.h"
#include "host/os/system/LastError.h"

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

// Points into the words.
std::vector<char*> AsArgumentVector(std::span<const std::string> words) {
  std::vector<char*> pointers;
  for (const std::string& word : words)
    pointers.push_back(const_cast<char*>(word.c_str()));
  // The exec family finds the end of the list by this null pointer.
  pointers.push_back(nullptr);
  return pointers;
}

std::optional<pid_t> Spawn(std::span<const std::string> arguments, const ProcessOptions& options) {
  if (arguments.empty()) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  // File actions run in the child in the order they were added. Output and error stay shared with
  // this process.
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  if (!options.workingFolder.empty())
    posix_spawn_file_actions_addchdir_np(&actions, options.workingFolder.c_str());

  // What this process ignores or blocks would otherwise stay so in the child.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t signals;
  sigemptyset(&signals);
  posix_spawnattr_setsigmask(&attributes, &signals);
  sigfillset(&signals);
  posix_spawnattr_setsigdefault(&attributes, &signals);
  // The mask and the default handlers set above take effect only with their flags.
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  pid_t child = 0;
  const std::vector<char*> words = AsArgumentVector(arguments);
  const std::vector<char*> environment =
      options.environment ? AsArgumentVector(*options.environment) : std::vector<char*>();
  // It reads the environment for the program's folder, and copies it unless it is given one.
  const EnvironmentReading reading;
  const int error = posix_spawnp(&child, words[0], &actions, &attributes, words.data(),
                                 options.environment ? environment.data() : environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp returns its error number, so errno is not consulted here.
  if (error == 0) return child;
  SetLastErrorFromErrno(error);
  return std::nullopt;
}

}  // namespace

// The mutex guards both results. When ended is true and exitStatus is empty, the program was
// killed by a signal or could not be waited for.
struct ChildProcess::End {
  mutable std::mutex mutex;
  mutable std::condition_variable came;
  bool ended = false;
  std::optional<int> exitStatus;
};

std::optional<ChildProcess> ChildProcess::Start(std::span<const std::string> arguments,
                                                const ProcessOptions& options) {
  const std::optional<pid_t> child = Spawn(arguments, options);
  if (!child) return std::nullopt;
  auto end = std::make_shared<End>();
  // The thread owns a share of End, so the ChildProcess may be destroyed while the program still
  // runs. Waiting resumes when a signal interrupts it.
  std::thread([end, child = *child] {
    int status = 0;
    const bool exited =
        TEMP_FAILURE_RETRY(waitpid(child, &status, 0)) == child && WIFEXITED(status);
    const std::scoped_lock lock(end->mutex);
    // Both fields change under one lock, so that whoever sees ended also sees the final status.
    end->ended = true;
    if (exited) end->exitStatus = WEXITSTATUS(status);
    end->came.notify_all();
  }).detach();
  return ChildProcess(std::move(end));
}

bool ChildProcess::HasEnded() const {
  const std::scoped_lock lock(end_->mutex);
  return end_->ended;
}

bool ChildProcess::WaitFor(std::chrono::milliseconds patience) const {
  std::unique_lock lock(end_->mutex);
  // The predicate is tested before sleeping, so an end that came earlier is noticed at once, and
  // spurious wakeups don't count.
  return end_->came.wait_for(lock, patience, [&] { return end_->ended; });
}

std::optional<int> ChildProcess::Wait() const {
  std::unique_lock lock(end_->mutex);
  end_->came.wait(lock, [&] { return end_->ended; });
  return end_->exitStatus;
}

bool StartDetachedProcess(std::span<const std::string> arguments,
                          const std::filesystem::path& workingFolder) {
  return ChildProcess::Start(arguments, {.workingFolder = workingFolder}).has_value();
}

std::optional<int> RunProcess(std::span<const std::string> arguments) {
  const std::optional<ChildProcess> child = ChildProcess::Start(arguments);
  return child ? child->Wait() : std::nullopt;
}

RunOutcome RunProcessWithin(std::span<const std::string> arguments,
                            std::chrono::milliseconds patience) {
  const std::optional<ChildProcess> child = ChildProcess::Start(arguments);
  if (!child) return RunOutcome::kNotStarted;
  // A program that outlasts the patience is left running.
  return child->WaitFor(patience) ? RunOutcome::kEnded : RunOutcome::kStillRunning;
}

void ReplaceProcess(std::span<const std::string> arguments) {
  if (arguments.empty()) return;
  // Unlike posix_spawnp, execv does not search the PATH, so a bare name is taken relative to the
  // working folder.
  execv(arguments.front().c_str(), AsArgumentVector(arguments).data());
  SetLastErrorFromErrno(errno);
}

bool OpenOutside(std::string_view target) {
  // Finding no handler takes the opener a fraction of this; a handler that it runs in its place
  // may go on for as long as the user keeps it, and has opened the target.
  constexpr std::chrono::milliseconds kOpenerPatience{750};
  if (target.empty()) return false;
  // A replacement opener gets the target as the caller gave it, without conversion to a full path.
  if (Opener()) return Opener()(target);
  const std::string arguments[] = {"xdg-open", AsOpenerArgument(target)};
  const std::optional<ChildProcess> opener = ChildProcess::Start(arguments);
  // Still running after 750 ms counts as success. If it ended sooner, Wait returns without
  // blocking and only status 0 counts.
  return opener && (!opener->WaitFor(kOpenerPatience) || opener->Wait() == 0);
}

OutsideOpener SetOutsideOpener(OutsideOpener opener) {
  return std::exchange(Opener(), std::move(opener));
}

void EndAtOnceWhileBusyAtExit(bool (*busy)()) {
  static std::mutex mutex;
  static std::vector<bool (*)()> asked;
  const std::lock_guard lock(mutex);
  // One handler, registered on the first call, serves every later one. The vector is constructed
  // before that registration, so it is destroyed only after the handler has run.
  if (asked.empty()) {
    on_exit(
        [](int status, void*) {
          const std::lock_guard lock(mutex);
          for (bool (*isBusy)() : asked) {
            if (!isBusy()) continue;
            std::fflush(nullptr);
            // _Exit skips the remaining handlers and destructors and keeps the exit status. It
            // need not flush the streams, hence the fflush before it.
            std::_Exit(status);
          }
        },
        nullptr);
  }
  asked.push_back(busy);
}

}  // namespace os
