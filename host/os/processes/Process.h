#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Other programs. None is run through a shell.
namespace os {

struct ProcessOptions {
  std::filesystem::path workingFolder;  // Empty: this process's.
  // Each entry "NAME=value". None: this process's environment.
  std::optional<std::vector<std::string>> environment;
};

// A program that this process started, named by the first argument; a bare name is looked for on
// the PATH. It gets a session of its own, no input, none of our other files, and the default
// handling of every signal. Its end is collected as soon as it comes, so that it never lingers as
// a zombie, and it may outlive this process.
class ChildProcess {
 public:
  // None when the program cannot be run, which sets the last error.
  static std::optional<ChildProcess> Start(std::span<const std::string> arguments,
                                           const ProcessOptions& options = {});

  bool HasEnded() const;
  // False when it still runs after that long.
  bool WaitFor(std::chrono::milliseconds patience) const;
  // Its exit status; none when it was killed.
  std::optional<int> Wait() const;

 private:
  struct End;
  explicit ChildProcess(std::shared_ptr<End> end) : end_(std::move(end)) {}

  std::shared_ptr<End> end_;  // Shared with the thread that waits for it.
};

// Starts a program that outlives this process. False when it cannot be run.
bool StartDetachedProcess(std::span<const std::string> arguments,
                          const std::filesystem::path& workingFolder = {});

// Runs a program to its end and answers its exit status; none when it cannot be run or is killed.
std::optional<int> RunProcess(std::span<const std::string> arguments);

// Waits only so long for the program to end.
enum class RunOutcome { kNotStarted, kEnded, kStillRunning };
RunOutcome RunProcessWithin(std::span<const std::string> arguments,
                            std::chrono::milliseconds patience);

// Puts a program in the place of this process. Returns only on failure.
void ReplaceProcess(std::span<const std::string> arguments);

// Hands an address, file or folder to the desktop. False when the desktop's opener cannot start or
// soon says that nothing could open the target; it is given a moment to say so.
bool OpenOutside(std::string_view target);

// Replaces what `OpenOutside` does and returns the previous opener; an empty one is the desktop.
using OutsideOpener = std::function<bool(std::string_view target)>;
OutsideOpener SetOutsideOpener(OutsideOpener opener);

// Ends the process at once, its output flushed and the destructors of its statics left out, when it
// ends while `busy` answers true: work on a library's threads (Qt's) that those destructors would
// tear down under it. Each `busy` is asked once, as the process ends.
void EndAtOnceWhileBusyAtExit(bool (*busy)());

}  // namespace os
