#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Common/Misc/StaticWin32Helper.h"
#include "host/os/processes/Faults.h"

namespace common {

// Writes crash reports, at most one in 10 seconds, from any thread and without ever failing aloud.
// A report is text: the fault and a backtrace, and for a dump type other than 0 the memory map.
// QUARN_MINIDUMP_TYPE gives the type in hexadecimal, or is "DISABLED".
//
// A fault's report is written from its signal handler, so `WriteMiniDumpFile` neither allocates
// nor locks: the folder and the name's prefix are made ready whenever they change. The clock
// must be as safe.
class CMiniDumpWriter {
 public:
  struct Moment {
    std::time_t calendar = 0;
    std::chrono::milliseconds sinceStart{};
  };
  using Clock = std::function<Moment()>;
  static Moment Now();

  // On the systems that cannot dump themselves, a program beside the executable does the writing.
  explicit CMiniDumpWriter(Clock clock = Now, WindowsVersionIndex system =
                                                  CStaticWin32Helper::GetWindowsVersion().index);
  ~CMiniDumpWriter();
  CMiniDumpWriter(const CMiniDumpWriter&) = delete;
  CMiniDumpWriter& operator=(const CMiniDumpWriter&) = delete;

  // Reports go beside the executable unless this folder is set and exists.
  void SetMiniDumpBaseDir(const std::string& folder);
  void SetMiniDumpFilePrefix(const std::string& prefix);
  void SetMiniDumpNumericId(std::uint32_t id);
  void UseFullMiniDumps();

  void WriteMiniDumpFile(const os::FaultRecord& fault);
  void WriteMiniDumpOfCurrentState();
  void WriteMiniDumpNow() { WriteMiniDumpOfCurrentState(); }

  // The other program's side: writes the report that the environment asks for.
  void WriteMiniDumpFromEnvironment();

 private:
  // What a report needs that cannot be had in a signal handler.
  struct Prepared {
    int folder = -1;
    int fallbackFolder = -1;  // For when the folder has gone.
    std::string prefix;
    std::uint32_t numericId = 0;
  };

  // Under the lock.
  void Prepare();
  // False when dumps are disabled.
  bool InitMiniDumps();
  // Claims the next report, unless one was written less than 10 seconds before.
  bool ClaimReport(std::time_t now);
  std::string ChooseFolder() const;
  static void AppendFileName(const Prepared& prepared, const Moment& moment, os::FaultText& name);
  void WriteReport(const std::string& path, std::uint32_t processId,
                   const std::string& details) const;

  const Clock clock_;
  const bool outOfProcess_;

  std::recursive_mutex lock_;  // Guards the settings and their preparation.
  std::atomic<bool> initialised_ = false;
  std::atomic<bool> disabled_ = false;
  std::atomic<std::uint32_t> dumpType_ = 0;
  std::string prefix_ = "Quarn_";
  std::string baseFolder_;
  std::uint32_t numericId_ = 0;
  std::atomic<std::time_t> lastDumpTime_ = 0;
  std::vector<std::unique_ptr<const Prepared>> preparations_;  // The last one is in use.
  std::atomic<const Prepared*> prepared_ = nullptr;
};

// The process's writer, which is never destroyed.
CMiniDumpWriter& GetMiniDumpWriter();

// An empty value removes the variable.
void SetEnvironmentValue(const char* name, const std::string& value);

std::string ReplaceDoubleQuotes(std::string_view text);

}  // namespace common
