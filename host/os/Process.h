#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// Other programs. None is run through a shell.
namespace os {

// Starts a program, named by the first argument, that outlives this process. A bare name is looked
// for on the PATH. False when it cannot be run.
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

// Hands an address, file or folder to the desktop.
bool OpenOutside(std::string_view target);

// Replaces what `OpenOutside` does and returns the previous opener; an empty one is the desktop.
using OutsideOpener = std::function<bool(std::string_view target)>;
OutsideOpener SetOutsideOpener(OutsideOpener opener);

}  // namespace os
