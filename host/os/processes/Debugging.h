#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// What failed checks and crash reports need of the system.
namespace os {

// Does nothing unless a debugger is attached.
void BreakIntoDebugger();

// Lets a handler of the abort signal run, if there is one, and ends the process at once.
[[noreturn]] void AbortProcess(int exitStatus);

std::uint32_t CurrentProcessId();
std::uint32_t CurrentThreadId();

// One line for each call on this thread's stack.
std::string Backtrace();

// One line for each mapping; nothing when the process cannot be examined.
std::optional<std::string> MemoryMap(std::uint32_t processId);

// Makes a file that only its owner can read. Fails if the name is taken, be it by a link, and
// leaves no partial file.
bool WriteNewPrivateFile(const std::filesystem::path& path, std::string_view content);

}  // namespace os
