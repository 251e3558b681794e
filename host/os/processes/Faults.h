#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

// Hardware faults, which arrive as signals, in the form of structured exceptions. A fault that
// nobody here asked for goes to the signal handler that was installed before.
namespace os {

enum class FaultCode : std::uint32_t {
  kNone = 0,
  kDatatypeMisalignment = 0x80000002,
  kBreakpoint = 0x80000003,
  kSingleStep = 0x80000004,
  kAccessViolation = 0xC0000005,
  kInPageError = 0xC0000006,
  kInvalidHandle = 0xC0000008,
  kIllegalInstruction = 0xC000001D,
  kNoncontinuableException = 0xC0000025,
  kInvalidDisposition = 0xC0000026,
  kArrayBoundsExceeded = 0xC000008C,
  kFloatDenormalOperand = 0xC000008D,
  kFloatDivideByZero = 0xC000008E,
  kFloatInexactResult = 0xC000008F,
  kFloatInvalidOperation = 0xC0000090,
  kFloatOverflow = 0xC0000091,
  kFloatStackCheck = 0xC0000092,
  kFloatUnderflow = 0xC0000093,
  kIntegerDivideByZero = 0xC0000094,
  kIntegerOverflow = 0xC0000095,
  kPrivilegedInstruction = 0xC0000096,
  kStackOverflow = 0xC00000FD,
};

struct FaultRecord {
  FaultCode code = FaultCode::kNone;
  std::uintptr_t instruction = 0;

  // Of an access violation.
  bool wasWriting = false;
  std::uintptr_t accessedAddress = 0;

  // Of a signal that another process or thread sent, which no instruction caused.
  std::optional<int> sender;
  // False where the C library's own code faulted: it may hold the allocator's lock, so that
  // anything that allocates, throwing included, would wait for good.
  bool mayUnwind = true;
};

// Runs on the faulting thread before its stack is unwound. Where the fault may be unwound, it is
// expected to throw; code that has to be unwound from any instruction needs -fnon-call-exceptions.
// Otherwise it must end the process with `EndProcessAfterFault`. A sent signal never reaches it.
using FaultTranslator = void (*)(const FaultRecord& fault);

// Gives the calling thread a translator, and a spare stack to run it on, for this object's life.
class ScopedFaultTranslator {
 public:
  explicit ScopedFaultTranslator(FaultTranslator translator);
  ~ScopedFaultTranslator();
  ScopedFaultTranslator(const ScopedFaultTranslator&) = delete;
  ScopedFaultTranslator& operator=(const ScopedFaultTranslator&) = delete;

 private:
  FaultTranslator previous_;
  std::vector<char> spareStack_;  // Empty when the thread had one.
};

enum class FaultDisposition { kPassOn, kEndProcess };
using FaultFilter = FaultDisposition (*)(const FaultRecord& fault);

// The filter sees the faults of threads that have no translator, and the fault signals that were
// sent: SIGSEGV, SIGBUS, SIGILL and SIGFPE. Returns the previous one.
FaultFilter SetUnhandledFaultFilter(FaultFilter filter);

// Ends the process at once, with the status of a failure, as a signal handler may.
[[noreturn]] void EndProcessAfterFault();

// What a translator or a filter may use: none of it allocates, locks or formats through the C
// library, so it is safe in a signal handler.

// Text of a bounded length. What does not fit is dropped.
class FaultText {
 public:
  FaultText& Append(std::string_view text);
  FaultText& AppendDecimal(std::uint64_t number);
  // In lower case, with leading zeros up to that many digits.
  FaultText& AppendHex(std::uint64_t number, int minDigits = 1);
  std::string_view View() const { return {buffer_.data(), size_}; }
  // Terminated.
  const char* CString();

 private:
  FaultText& AppendDigits(std::uint64_t number, int minDigits, unsigned base);

  static constexpr std::size_t kCapacity = 1024;
  std::array<char, kCapacity + 1> buffer_{};
  std::size_t size_ = 0;
};

// A new file that only its owner can read, in a folder opened beforehand. It fails if the name is
// taken, be it by a link, and leaves no partial file.
class FaultReportFile {
 public:
  FaultReportFile(int folder, const char* name);
  ~FaultReportFile();
  FaultReportFile(const FaultReportFile&) = delete;
  FaultReportFile& operator=(const FaultReportFile&) = delete;

  bool IsOpen() const { return descriptor_ >= 0; }
  void Write(std::string_view text);
  // One line for each call on this thread's stack.
  void WriteBacktrace();
  void WriteContentOf(const char* path);
  // False, and no file, when a write failed.
  bool Keep();

 private:
  int folder_;
  const char* name_;
  int descriptor_;
  bool failed_ = false;
};

// To be called before a fault: opens the folder for reports, -1 when it cannot.
int OpenReportFolder(const std::filesystem::path& folder);
void CloseReportFolder(int folder);
// Whether the folder opened above has not been removed since.
bool ReportFolderExists(int folder);
// Loads beforehand what taking a backtrace needs.
void PrepareBacktraces();

// The value of an environment variable, as the environment holds it.
std::optional<std::string_view> FindEnvironmentValue(std::string_view name);
void WriteToStandardError(std::string_view text);

struct UtcTime {
  int year = 0;
  int month = 0;  // 1 to 12.
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
};
UtcTime BreakDownUtc(std::time_t time);

}  // namespace os
