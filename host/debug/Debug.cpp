/*
 * Sends errors to stderr and to numbered files in the data folder, and traces to one file of their
 * own. Each error takes the first free number, so clearing the logs starts the numbering at 1
 * again.
 */
#include "Interfaces/debug/Debug.h"

#include <cstdio>
#include <mutex>

#include "Interfaces/Text.h"
#include "host/os/files/Files.h"
#include "host/os/files/Folders.h"

namespace {

namespace fs = std::filesystem;

// An error that repeats in every frame must not fill the folder; the last file takes the rest.
constexpr int kMaxErrorLogs = 100;

// Held from the choice of a number until its file is written; otherwise two threads could find the
// same number free.
constinit std::mutex logMutex;

fs::path ErrorLogFolder() {
  return os::DataFolder() / "errorlogs";
}

fs::path TraceFile() {
  return os::DataFolder() / "trace.txt";
}

fs::path NextErrorLog() {
  const fs::path folder = ErrorLogFolder();
  std::error_code ignored;
  for (int number = 1;; ++number) {
    fs::path file = folder / text::Format("errorlog%05d.txt", number);
    // With logs 1 and 2 present this gives errorlog00003.txt. Number 100 is returned even if it
    // exists.
    if (number == kMaxErrorLogs || !fs::exists(file, ignored)) return file;
  }
}

}  // namespace

void Error(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  std::string message = text::FormatList(format, arguments);
  va_end(arguments);
  if (!message.ends_with('\n')) message += '\n';

  const std::lock_guard lock(logMutex);
  std::fputs(message.c_str(), stderr);
  os::AppendToFile(NextErrorLog(), message);
}

void ClearErrorLogs() {
  const std::lock_guard lock(logMutex);
  std::error_code ignored;
  fs::remove_all(ErrorLogFolder(), ignored);
  fs::remove(TraceFile(), ignored);
}

void _LogFunctionTrace(const char* prefix, const char* text) {
  const std::lock_guard lock(logMutex);
  os::AppendToFile(TraceFile(), std::string(prefix) + text + '\n');
}
