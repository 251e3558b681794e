#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>
#include <functional>
#include <mutex>
#include <string>

#include "Common/Misc/StaticWin32Helper.h"
#include "host/os/Faults.h"

namespace common {

// Writes crash reports, at most one in 10 seconds, from any thread and without ever failing aloud.
// A report is text: the fault and a backtrace, and for a dump type other than 0 the memory map.
// QUARN_MINIDUMP_TYPE gives the type in hexadecimal, or is "DISABLED".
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
  // False when dumps are disabled.
  bool InitMiniDumps();
  std::string ChooseFolder() const;
  std::string FileName(const Moment& moment) const;
  void WriteReport(const std::string& path, std::uint32_t processId,
                   const std::string& details) const;

  const Clock clock_;
  const bool outOfProcess_;

  std::recursive_mutex lock_;  // A check may fail while a dump is written.
  bool initialised_ = false;
  bool disabled_ = false;
  std::uint32_t dumpType_ = 0;
  std::string prefix_ = "Quarn_";
  std::string baseFolder_;
  std::uint32_t numericId_ = 0;
  std::time_t lastDumpTime_ = 0;
};

// The process's writer, which is never destroyed.
CMiniDumpWriter& GetMiniDumpWriter();

// An empty value removes the variable.
void SetEnvironmentValue(const char* name, const std::string& value);

std::string ReplaceDoubleQuotes(std::string_view text);

}  // namespace common
