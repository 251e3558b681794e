#include "Common/Misc/diagnostics/Win32MiniDump.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "Common/Inc/Assert.h"
#include "Common/Inc/ScopeGuard.h"
#include "Common/Misc/config/StringConversion.h"
#include "Common/Misc/diagnostics/Win32StructuredExceptions.h"
#include "Common/Misc/files/FileUtil.h"
#include "Common/Misc/files/NativePath.h"
#include "Interfaces/Text.h"
#include "host/os/Debugging.h"
#include "host/os/Environment.h"
#include "host/os/Folders.h"
#include "host/os/Process.h"

namespace common {
namespace {

constexpr std::time_t kSecondsBetweenDumps = 10;
constexpr std::uint32_t kFullDumpType = 3;
constexpr int kFirstYearOfTm = 1900;

constexpr char kDumpProgram[] = "WriteMiniDump.exe";
constexpr std::chrono::milliseconds kDumpProgramPatience{10000};

constexpr char kTypeVariable[] = "QUARN_MINIDUMP_TYPE";
constexpr char kPathVariable[] = "MiniDumpFilePath";
constexpr char kProcessVariable[] = "MiniDumpProcessId";
constexpr char kThreadVariable[] = "MiniDumpThreadId";
constexpr char kRecordVariable[] = "MiniDumpExceptionRecordPtr";

const auto kStartTime = std::chrono::steady_clock::now();

std::string DescribeThisThread(const os::FaultRecord& fault) {
  const FaultDescription description = DescribeStructuredException(fault);
  return text::Format(
      "Thread: %u\nCode: 0x%08x %s\nAddress: %s\n%s\n\nBacktrace:\n%s", os::CurrentThreadId(),
      static_cast<std::uint32_t>(fault.code), std::string(description.name).c_str(),
      PointerToText(fault.instruction).c_str(), description.text.c_str(), os::Backtrace().c_str());
}

void AskDumpProgramToWrite(const std::string& path, const os::FaultRecord& fault) {
  const ScopeGuard clearVariables([] {
    for (const char* name : {kPathVariable, kProcessVariable, kThreadVariable, kRecordVariable}) {
      SetEnvironmentValue(name, "");
    }
  });
  SetEnvironmentValue(kPathVariable, path);
  SetEnvironmentValue(kProcessVariable, UnsignedToText(os::CurrentProcessId()));
  SetEnvironmentValue(kThreadVariable, UnsignedToText(os::CurrentThreadId()));
  SetEnvironmentValue(kRecordVariable, PointerToText(reinterpret_cast<std::uintptr_t>(&fault)));

  const std::string arguments[] = {CFileUtil::GetExeDirPath() + '/' + kDumpProgram};
  Check(os::RunProcessWithin(arguments, kDumpProgramPatience) != os::RunOutcome::kStillRunning,
        "(WaitForSingleObject(ProcessInfo.hProcess, 10000) == ((((DWORD )0x00000000L) ) + 0 )) != "
        "false");
}

}  // namespace

CMiniDumpWriter::Moment CMiniDumpWriter::Now() {
  return {std::time(nullptr), std::chrono::duration_cast<std::chrono::milliseconds>(
                                  std::chrono::steady_clock::now() - kStartTime)};
}

CMiniDumpWriter::CMiniDumpWriter(Clock clock, WindowsVersionIndex system)
    : clock_(std::move(clock)),
      outOfProcess_(system == WindowsVersionIndex::k95 || system == WindowsVersionIndex::k98) {}

void CMiniDumpWriter::SetMiniDumpBaseDir(const std::string& folder) {
  CheckPreCondition(CFileUtil::DirExists(folder), "BaseDirPathExists",
                    "CFileUtil::DirExists( sBaseDirPath )");
  const std::scoped_lock lock(lock_);
  baseFolder_ = folder;
}

void CMiniDumpWriter::SetMiniDumpFilePrefix(const std::string& prefix) {
  const std::scoped_lock lock(lock_);
  prefix_ = prefix;
}

void CMiniDumpWriter::SetMiniDumpNumericId(std::uint32_t id) {
  const std::scoped_lock lock(lock_);
  numericId_ = id;
}

void CMiniDumpWriter::UseFullMiniDumps() {
  const std::scoped_lock lock(lock_);
  dumpType_ = kFullDumpType;
}

bool CMiniDumpWriter::InitMiniDumps() {
  if (const char* type = std::getenv(kTypeVariable); type && !initialised_) {
    disabled_ = text::EqualsNoCase(type, "DISABLED");
    if (!disabled_) std::sscanf(type, "%x", &dumpType_);
  }
  initialised_ = true;
  return !disabled_;
}

void CMiniDumpWriter::WriteMiniDumpFile(const os::FaultRecord& fault) {
  const std::scoped_lock lock(lock_);
  const Moment now = clock_();
  if (!InitMiniDumps() || now.calendar < lastDumpTime_ + kSecondsBetweenDumps) return;
  lastDumpTime_ = now.calendar;

  try {
    const std::string path = ChooseFolder() + '/' + FileName(now);
    if (outOfProcess_) return AskDumpProgramToWrite(path, fault);
    WriteReport(path, os::CurrentProcessId(), DescribeThisThread(fault));
  } catch (const std::exception&) {
    // The caller has a failure of its own to deal with.
  }
}

void CMiniDumpWriter::WriteMiniDumpOfCurrentState() {
  WriteMiniDumpFile({.instruction = reinterpret_cast<std::uintptr_t>(__builtin_return_address(0))});
}

void CMiniDumpWriter::WriteMiniDumpFromEnvironment() {
  const std::scoped_lock lock(lock_);
  const char* path = std::getenv(kPathVariable);
  const char* process = std::getenv(kProcessVariable);
  if (!InitMiniDumps() || !path || !process) return;

  const char* thread = std::getenv(kThreadVariable);
  const char* record = std::getenv(kRecordVariable);
  const std::uint32_t processId = LeadingUnsigned(process);
  if (const bool canBeExamined = os::MemoryMap(processId).has_value(); !canBeExamined) return;
  WriteReport(
      path, processId,
      thread && record ? text::Format("Thread: %s\nFault record: %s\n", thread, record) : "");
}

std::string CMiniDumpWriter::ChooseFolder() const {
  if (CFileUtil::DirExists(baseFolder_)) return baseFolder_;
  if (const auto folder = os::ExecutablePath().parent_path(); !folder.empty()) return folder;
  std::error_code error;
  const auto temporary = std::filesystem::temp_directory_path(error);
  return error ? "/tmp" : temporary;
}

std::string CMiniDumpWriter::FileName(const Moment& moment) const {
  std::tm utc{};
  gmtime_r(&moment.calendar, &utc);
  return prefix_ + (numericId_ != 0 ? text::Format("_%u__", numericId_) : "") +
         text::Format("%d_%d_%dT%d_%d_%dC%d.mdmp", utc.tm_year + kFirstYearOfTm, utc.tm_mon + 1,
                      utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                      static_cast<int>(moment.sinceStart.count()));
}

void CMiniDumpWriter::WriteReport(const std::string& path, std::uint32_t processId,
                                  const std::string& details) const {
  std::string report =
      text::Format("Tovek crash report\nType: %x\nProcess: %u\n", dumpType_, processId) + details;
  if (dumpType_ != 0) report += "\nMemory map:\n" + os::MemoryMap(processId).value_or("");
  os::WriteNewPrivateFile(NativePath(path), report);
}

CMiniDumpWriter& GetMiniDumpWriter() {
  static auto& writer = *new CMiniDumpWriter;  // Threads may still fault while the process exits.
  return writer;
}

void SetEnvironmentValue(const char* name, const std::string& value) {
  const bool done = value.empty() ? os::RemoveEnvironment(name) : os::SetEnvironment(name, value);
  Check(done, "(putenv( sEnvSpec.c_str() )) == 0");
}

std::string ReplaceDoubleQuotes(std::string_view text) {
  return text::ReplaceAll(text, "\"", "'");
}

}  // namespace common
