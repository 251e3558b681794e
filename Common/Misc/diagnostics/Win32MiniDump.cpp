#include "Common/Misc/diagnostics/Win32MiniDump.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "Common/Inc/Assert.h"
#include "Common/Inc/ScopeGuard.h"
#include "Common/Misc/config/StringConversion.h"
#include "Common/Misc/diagnostics/Win32StructuredExceptions.h"
#include "Common/Misc/files/FileUtil.h"
#include "Common/Misc/files/NativePath.h"
#include "Interfaces/Text.h"
#include "host/os/files/Folders.h"
#include "host/os/processes/Debugging.h"
#include "host/os/processes/Environment.h"
#include "host/os/processes/Process.h"

namespace common {
namespace {

constexpr std::time_t kSecondsBetweenDumps = 10;
constexpr std::uint32_t kFullDumpType = 3;
constexpr int kCodeDigits = 8;
constexpr char kMemoryMap[] = "/proc/self/maps";

constexpr char kDumpProgram[] = "WriteMiniDump.exe";
constexpr std::chrono::milliseconds kDumpProgramPatience{10000};

constexpr char kTypeVariable[] = "QUARN_MINIDUMP_TYPE";
constexpr char kPathVariable[] = "MiniDumpFilePath";
constexpr char kProcessVariable[] = "MiniDumpProcessId";
constexpr char kThreadVariable[] = "MiniDumpThreadId";
constexpr char kRecordVariable[] = "MiniDumpExceptionRecordPtr";

const auto kStartTime = std::chrono::steady_clock::now();

// Text of the C library's "%x": leading blanks, then hexadecimal digits after an optional "0x".
std::optional<std::uint32_t> ReadHexadecimal(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
    text.remove_prefix(1);
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X') &&
      std::isxdigit(static_cast<unsigned char>(text[2]))) {
    text.remove_prefix(2);
  }
  std::uint32_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, 16);
  return error == std::errc() ? std::optional(number) : std::nullopt;
}

void AppendHeader(std::uint32_t dumpType, std::uint32_t processId, os::FaultText& text) {
  text.Append("Tovek crash report\nType: ")
      .AppendHex(dumpType)
      .Append("\nProcess: ")
      .AppendDecimal(processId)
      .Append("\n");
}

void AppendThisThread(const os::FaultRecord& fault, os::FaultText& text) {
  os::FaultText description;
  const std::string_view name = AppendStructuredExceptionText(fault, description);
  text.Append("Thread: ")
      .AppendDecimal(os::CurrentThreadId())
      .Append("\nCode: 0x")
      .AppendHex(static_cast<std::uint32_t>(fault.code), kCodeDigits)
      .Append(" ")
      .Append(name)
      .Append("\nAddress: ");
  AppendPointer(fault.instruction, text);
  text.Append("\n").Append(description.View()).Append("\n\nBacktrace:\n");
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
      outOfProcess_(system == WindowsVersionIndex::k95 || system == WindowsVersionIndex::k98) {
  os::PrepareBacktraces();
  const std::scoped_lock lock(lock_);
  Prepare();
}

CMiniDumpWriter::~CMiniDumpWriter() {
  for (const auto& prepared : preparations_) {
    os::CloseReportFolder(prepared->folder);
    os::CloseReportFolder(prepared->fallbackFolder);
  }
}

void CMiniDumpWriter::SetMiniDumpBaseDir(const std::string& folder) {
  CheckPreCondition(CFileUtil::DirExists(folder), "BaseDirPathExists",
                    "CFileUtil::DirExists( sBaseDirPath )");
  const std::scoped_lock lock(lock_);
  baseFolder_ = folder;
  Prepare();
}

void CMiniDumpWriter::SetMiniDumpFilePrefix(const std::string& prefix) {
  const std::scoped_lock lock(lock_);
  prefix_ = prefix;
  Prepare();
}

void CMiniDumpWriter::SetMiniDumpNumericId(std::uint32_t id) {
  const std::scoped_lock lock(lock_);
  numericId_ = id;
  Prepare();
}

void CMiniDumpWriter::UseFullMiniDumps() {
  dumpType_ = kFullDumpType;
}

void CMiniDumpWriter::Prepare() {
  auto prepared = std::make_unique<Prepared>(Prepared{
      .folder = os::OpenReportFolder(ChooseFolder()),
      .fallbackFolder = os::OpenReportFolder(os::ExecutablePath().parent_path()),
      .prefix = prefix_,
      .numericId = numericId_,
  });
  prepared_ = prepared.get();
  preparations_.push_back(std::move(prepared));
}

bool CMiniDumpWriter::InitMiniDumps() {
  if (!initialised_.exchange(true)) {
    if (const auto type = os::FindEnvironmentValue(kTypeVariable)) {
      disabled_ = text::EqualsNoCase(*type, "DISABLED");
      if (const auto number = ReadHexadecimal(*type); number && !disabled_) dumpType_ = *number;
    }
  }
  return !disabled_;
}

bool CMiniDumpWriter::ClaimReport(std::time_t now) {
  std::time_t last = lastDumpTime_;
  do {
    if (now < last + kSecondsBetweenDumps) return false;
  } while (!lastDumpTime_.compare_exchange_weak(last, now));
  return true;
}

void CMiniDumpWriter::WriteMiniDumpFile(const os::FaultRecord& fault) {
  const Moment now = clock_();
  if (!InitMiniDumps() || !ClaimReport(now.calendar)) return;

  const Prepared& prepared = *prepared_.load();
  os::FaultText name;
  AppendFileName(prepared, now, name);
  if (outOfProcess_) {  // Only where there are no signals.
    try {
      const std::scoped_lock lock(lock_);
      return AskDumpProgramToWrite(ChooseFolder() + '/' + std::string(name.View()), fault);
    } catch (const std::exception&) {
      return;  // The caller has a failure of its own to deal with.
    }
  }

  const int folder =
      os::ReportFolderExists(prepared.folder) ? prepared.folder : prepared.fallbackFolder;
  os::FaultReportFile report(folder, name.CString());
  os::FaultText text;
  AppendHeader(dumpType_, os::CurrentProcessId(), text);
  AppendThisThread(fault, text);
  report.Write(text.View());
  report.WriteBacktrace();
  if (dumpType_ != 0) {
    report.Write("\nMemory map:\n");
    report.WriteContentOf(kMemoryMap);
  }
  report.Keep();
}

void CMiniDumpWriter::WriteMiniDumpOfCurrentState() {
  WriteMiniDumpFile({.instruction = reinterpret_cast<std::uintptr_t>(__builtin_return_address(0))});
}

void CMiniDumpWriter::WriteMiniDumpFromEnvironment() {
  const std::scoped_lock lock(lock_);
  const std::optional<std::string> path = os::GetEnvironment(kPathVariable);
  const std::optional<std::string> process = os::GetEnvironment(kProcessVariable);
  if (!InitMiniDumps() || !path || !process) return;

  const std::optional<std::string> thread = os::GetEnvironment(kThreadVariable);
  const std::optional<std::string> record = os::GetEnvironment(kRecordVariable);
  const std::uint32_t processId = LeadingUnsigned(*process);
  if (const bool canBeExamined = os::MemoryMap(processId).has_value(); !canBeExamined) return;
  WriteReport(*path, processId,
              thread && record
                  ? text::Format("Thread: %s\nFault record: %s\n", thread->c_str(), record->c_str())
                  : "");
}

std::string CMiniDumpWriter::ChooseFolder() const {
  if (CFileUtil::DirExists(baseFolder_)) return baseFolder_;
  if (const auto folder = os::ExecutablePath().parent_path(); !folder.empty()) return folder;
  std::error_code error;
  const auto temporary = std::filesystem::temp_directory_path(error);
  return error ? "/tmp" : temporary;
}

void CMiniDumpWriter::AppendFileName(const Prepared& prepared, const Moment& moment,
                                     os::FaultText& name) {
  const os::UtcTime utc = os::BreakDownUtc(moment.calendar);
  name.Append(prepared.prefix);
  if (prepared.numericId != 0) name.Append("_").AppendDecimal(prepared.numericId).Append("__");
  const std::pair<int, std::string_view> kFields[] = {
      {utc.year, "_"}, {utc.month, "_"},  {utc.day, "T"},
      {utc.hour, "_"}, {utc.minute, "_"}, {utc.second, "C"},
  };
  for (const auto& [number, separator] : kFields)
    name.AppendDecimal(static_cast<std::uint64_t>(number)).Append(separator);
  name.AppendDecimal(
          static_cast<std::uint64_t>(std::max<std::int64_t>(moment.sinceStart.count(), 0)))
      .Append(".mdmp");
}

void CMiniDumpWriter::WriteReport(const std::string& path, std::uint32_t processId,
                                  const std::string& details) const {
  os::FaultText header;
  AppendHeader(dumpType_, processId, header);
  std::string report = std::string(header.View()) + details;
  if (dumpType_ != 0) report += "\nMemory map:\n" + os::MemoryMap(processId).value_or("");
  os::WriteNewPrivateFile(NativePath(path), report);
}

CMiniDumpWriter& GetMiniDumpWriter() {
  static auto& writer = *new CMiniDumpWriter;  // Threads may still fault while the process exits.
  return writer;
}

namespace {

// Ready before any fault can ask for it.
[[maybe_unused]] const CMiniDumpWriter& writerAtLoad = GetMiniDumpWriter();

}  // namespace

void SetEnvironmentValue(const char* name, const std::string& value) {
  const bool done = value.empty() ? os::RemoveEnvironment(name) : os::SetEnvironment(name, value);
  Check(done, "(putenv( sEnvSpec.c_str() )) == 0");
}

std::string ReplaceDoubleQuotes(std::string_view text) {
  return text::ReplaceAll(text, "\"", "'");
}

}  // namespace common
