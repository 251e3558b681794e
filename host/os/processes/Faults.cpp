#include "host/os/processes/Faults.h"

#include <execinfo.h>
#include <fcntl.h>
#include <link.h>
#include <signal.h>
#include <sys/stat.h>
#include <ucontext.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <utility>

extern char** environ;

namespace os {
namespace {

constexpr std::array kFaultSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP};
// A debugger sends the one left out.
constexpr std::array kReportedWhenSent = {SIGSEGV, SIGBUS, SIGFPE, SIGILL};
constexpr std::size_t kSpareStackSize = 256 * 1024;

// A bad access this close to the stack pointer has run off the end of the stack.
constexpr std::intptr_t kStackReach = 64 * 1024;

constexpr int kDeepestBacktrace = 128;
constexpr mode_t kPrivateFile = S_IRUSR | S_IWUSR;

// A code of 0 stands for all other codes of its signal.
struct SignalMeaning {
  int signal;
  int code;
  FaultCode fault;
};
constexpr SignalMeaning kMeanings[] = {
    {SIGBUS, BUS_ADRALN, FaultCode::kDatatypeMisalignment},
    {SIGBUS, 0, FaultCode::kInPageError},
    {SIGFPE, FPE_INTDIV, FaultCode::kIntegerDivideByZero},
    {SIGFPE, FPE_INTOVF, FaultCode::kIntegerOverflow},
    {SIGFPE, FPE_FLTDIV, FaultCode::kFloatDivideByZero},
    {SIGFPE, FPE_FLTOVF, FaultCode::kFloatOverflow},
    {SIGFPE, FPE_FLTUND, FaultCode::kFloatUnderflow},
    {SIGFPE, FPE_FLTRES, FaultCode::kFloatInexactResult},
    {SIGFPE, FPE_FLTSUB, FaultCode::kArrayBoundsExceeded},
    {SIGFPE, 0, FaultCode::kFloatInvalidOperation},
    {SIGILL, ILL_PRVOPC, FaultCode::kPrivilegedInstruction},
    {SIGILL, 0, FaultCode::kIllegalInstruction},
    {SIGTRAP, TRAP_TRACE, FaultCode::kSingleStep},
    {SIGTRAP, 0, FaultCode::kBreakpoint},
};

// The libraries under every program, whose code may hold the allocator's lock or another of the C
// library's, and cannot be unwound.
constexpr std::string_view kRuntimeLibraries[] = {"libc.so",     "ld-linux",  "libstdc++.so",
                                                  "libgcc_s.so", "libm.so",   "libasan.so",
                                                  "libubsan.so", "libtsan.so"};

struct CodeRange {
  std::uintptr_t begin = 0;
  std::uintptr_t end = 0;
};
// Each library has one or two.
constexpr std::size_t kMostRuntimeCodeRanges = 32;
// Filled before the handlers are installed, and only read in them.
std::array<CodeRange, kMostRuntimeCodeRanges> runtimeCode;
std::size_t runtimeCodeCount = 0;

bool IsRuntimeLibrary(std::string_view path) {
  const std::string_view name = path.substr(path.find_last_of('/') + 1);
  return std::ranges::any_of(kRuntimeLibraries,
                             [&](std::string_view library) { return name.starts_with(library); });
}

void FindRuntimeCode() {
  dl_iterate_phdr(
      [](dl_phdr_info* library, std::size_t, void*) {
        if (!library->dlpi_name || !IsRuntimeLibrary(library->dlpi_name)) return 0;
        for (int index = 0; index < library->dlpi_phnum; ++index) {
          const ElfW(Phdr)& segment = library->dlpi_phdr[index];
          if (segment.p_type != PT_LOAD || (segment.p_flags & PF_X) == 0) continue;
          if (runtimeCodeCount == runtimeCode.size()) return 1;
          const std::uintptr_t begin = library->dlpi_addr + segment.p_vaddr;
          runtimeCode[runtimeCodeCount++] = {begin, begin + segment.p_memsz};
        }
        return 0;
      },
      nullptr);
}

bool IsRuntimeCode(std::uintptr_t instruction) {
  return std::any_of(runtimeCode.begin(), runtimeCode.begin() + runtimeCodeCount,
                     [&](const CodeRange& range) {
                       return instruction >= range.begin && instruction < range.end;
                     });
}

std::array<struct sigaction, NSIG> previousActions;
std::atomic<FaultFilter> unhandledFilter = nullptr;
// Of the initial model, so that a first use inside the handler allocates nothing.
[[gnu::tls_model("initial-exec")]] thread_local FaultTranslator threadTranslator = nullptr;

struct Registers {
  std::uintptr_t instruction = 0;
  std::uintptr_t stack = 0;
  bool wasWriting = false;
};

Registers ReadRegisters([[maybe_unused]] const mcontext_t& context) {
#if defined(__x86_64__)
  constexpr greg_t kWriteBit = 2;
  return {static_cast<std::uintptr_t>(context.gregs[REG_RIP]),
          static_cast<std::uintptr_t>(context.gregs[REG_RSP]),
          (context.gregs[REG_ERR] & kWriteBit) != 0};
#elif defined(__aarch64__)
  return {context.pc, context.sp};
#else
  return {};
#endif
}

FaultRecord DescribeFault(const siginfo_t& info, const Registers& registers) {
  for (const auto& [signal, code, fault] : kMeanings) {
    if (signal == info.si_signo && (code == info.si_code || code == 0)) {
      return {fault, registers.instruction};
    }
  }
  const auto address = reinterpret_cast<std::uintptr_t>(info.si_addr);
  if (std::abs(static_cast<std::intptr_t>(address - registers.stack)) < kStackReach) {
    return {FaultCode::kStackOverflow, registers.instruction};
  }
  return {FaultCode::kAccessViolation, registers.instruction, registers.wasWriting, address};
}

FaultRecord Describe(const siginfo_t& info, const Registers& registers) {
  const bool wasSent = info.si_code <= 0;
  // What a sent signal holds in place of an address is its sender.
  FaultRecord fault = wasSent && info.si_signo == SIGSEGV
                          ? FaultRecord{FaultCode::kAccessViolation, registers.instruction}
                          : DescribeFault(info, registers);
  if (wasSent) fault.sender = info.si_pid;
  fault.mayUnwind = !fault.sender && !IsRuntimeCode(fault.instruction);
  return fault;
}

void PassOn(int signal, siginfo_t* info, void* context) {
  const struct sigaction& previous = previousActions[signal];
  if ((previous.sa_flags & SA_SIGINFO) != 0) return previous.sa_sigaction(signal, info, context);
  sigaction(signal, &previous, nullptr);
  raise(signal);
}

// The sanitizers would prepare for a call that does not return by allocating.
[[gnu::no_sanitize("address")]] void OnSignal(int signal, siginfo_t* info, void* context) {
  const bool isFault = info->si_code > 0;
  if (isFault || std::ranges::find(kReportedWhenSent, signal) != kReportedWhenSent.end()) {
    const FaultRecord fault =
        Describe(*info, ReadRegisters(static_cast<ucontext_t*>(context)->uc_mcontext));
    if (threadTranslator && isFault) threadTranslator(fault);
    const FaultFilter filter = unhandledFilter;
    if (filter && filter(fault) == FaultDisposition::kEndProcess) EndProcessAfterFault();
  }
  PassOn(signal, info, context);
}

void InstallHandlers() {
  static std::once_flag installed;
  std::call_once(installed, [] {
    FindRuntimeCode();
    struct sigaction action {};
    action.sa_sigaction = OnSignal;
    // A handler that throws never returns to unblock its signal.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
    for (const int signal : kFaultSignals)
      sigaction(signal, &action, &previousActions[signal]);
  });
}

// Gives the calling thread the memory as its spare stack, unless it has one.
void ProvideSpareStack(std::vector<char>& memory) {
  stack_t stack{};
  if (sigaltstack(nullptr, &stack) == 0 && (stack.ss_flags & SS_DISABLE) == 0) return;
  memory.resize(kSpareStackSize);
  stack = {.ss_sp = memory.data(), .ss_size = memory.size()};
  sigaltstack(&stack, nullptr);
}

}  // namespace

ScopedFaultTranslator::ScopedFaultTranslator(FaultTranslator translator)
    : previous_(threadTranslator) {
  InstallHandlers();
  ProvideSpareStack(spareStack_);
  threadTranslator = translator;
}

ScopedFaultTranslator::~ScopedFaultTranslator() {
  threadTranslator = previous_;
  const stack_t none{.ss_flags = SS_DISABLE};
  if (!spareStack_.empty()) sigaltstack(&none, nullptr);
}

FaultText& FaultText::Append(std::string_view text) {
  const std::size_t fitting = std::min(text.size(), kCapacity - size_);
  text.copy(buffer_.data() + size_, fitting);
  size_ += fitting;
  return *this;
}

FaultText& FaultText::AppendDecimal(std::uint64_t number) {
  return AppendDigits(number, 1, /*base=*/10);
}

FaultText& FaultText::AppendHex(std::uint64_t number, int minDigits) {
  return AppendDigits(number, minDigits, /*base=*/16);
}

FaultText& FaultText::AppendDigits(std::uint64_t number, int minDigits, unsigned base) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  std::array<char, 64> digits{};  // Enough for any number in any of the bases.
  const int leastDigits = std::clamp(minDigits, 1, static_cast<int>(digits.size()));
  int count = 0;
  do {
    digits[count++] = kDigits[number % base];
    number /= base;
  } while (number != 0 || count < leastDigits);
  while (count > 0)
    Append({&digits[--count], 1});
  return *this;
}

const char* FaultText::CString() {
  buffer_[size_] = '\0';
  return buffer_.data();
}

FaultReportFile::FaultReportFile(int folder, const char* name)
    : folder_(folder),
      name_(name),
      descriptor_(openat(folder, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                         kPrivateFile)) {}

FaultReportFile::~FaultReportFile() {
  if (IsOpen()) Keep();
}

void FaultReportFile::Write(std::string_view text) {
  while (IsOpen() && !failed_ && !text.empty()) {
    const ssize_t written = write(descriptor_, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    failed_ = written <= 0;
    if (!failed_) text.remove_prefix(static_cast<std::size_t>(written));
  }
}

void FaultReportFile::WriteBacktrace() {
  if (!IsOpen() || failed_) return;
  std::array<void*, kDeepestBacktrace> frames{};
  backtrace_symbols_fd(frames.data(), backtrace(frames.data(), kDeepestBacktrace), descriptor_);
}

void FaultReportFile::WriteContentOf(const char* path) {
  const int source = open(path, O_RDONLY | O_CLOEXEC);
  if (source < 0) return;
  std::array<char, 4096> chunk{};
  ssize_t read = 0;
  while ((read = ::read(source, chunk.data(), chunk.size())) > 0 || (read < 0 && errno == EINTR))
    Write({chunk.data(), static_cast<std::size_t>(std::max<ssize_t>(read, 0))});
  close(source);
}

bool FaultReportFile::Keep() {
  if (!IsOpen()) return false;
  const bool kept = !failed_ && fsync(descriptor_) == 0;
  close(descriptor_);
  descriptor_ = -1;
  if (!kept) unlinkat(folder_, name_, 0);
  return kept;
}

int OpenReportFolder(const std::filesystem::path& folder) {
  return open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

void CloseReportFolder(int folder) {
  if (folder >= 0) close(folder);
}

bool ReportFolderExists(int folder) {
  struct stat facts {};
  return folder >= 0 && fstat(folder, &facts) == 0 && facts.st_nlink > 0;
}

void PrepareBacktraces() {
  static std::once_flag prepared;
  std::call_once(prepared, [] {
    std::array<void*, 1> frame{};
    backtrace(frame.data(), 1);
  });
}

std::optional<std::string_view> FindEnvironmentValue(std::string_view name) {
  for (char** entry = environ; entry && *entry; ++entry) {
    const std::string_view variable(*entry);
    if (variable.size() > name.size() && variable.starts_with(name) &&
        variable[name.size()] == '=') {
      return variable.substr(name.size() + 1);
    }
  }
  return std::nullopt;
}

void WriteToStandardError(std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = write(STDERR_FILENO, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    text.remove_prefix(static_cast<std::size_t>(written));
  }
}

UtcTime BreakDownUtc(std::time_t time) {
  constexpr std::int64_t kSecondsPerDay = 86'400;
  constexpr std::int64_t kDaysPerEra = 146'097;
  std::int64_t days = time / kSecondsPerDay;
  std::int64_t seconds = time % kSecondsPerDay;
  if (seconds < 0) {
    seconds += kSecondsPerDay;
    --days;
  }
  // Days since 1 March of the year 0, counted in eras of 400 years.
  days += 719'468;
  const std::int64_t era = (days >= 0 ? days : days - (kDaysPerEra - 1)) / kDaysPerEra;
  const std::int64_t dayOfEra = days - era * kDaysPerEra;
  const std::int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / (kDaysPerEra - 1)) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
  const std::int64_t month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
  return {.year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0)),
          .month = static_cast<int>(month),
          .day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1),
          .hour = static_cast<int>(seconds / 3600),
          .minute = static_cast<int>(seconds / 60 % 60),
          .second = static_cast<int>(seconds % 60)};
}

[[gnu::no_sanitize("address")]] void EndProcessAfterFault() {
  _exit(EXIT_FAILURE);
}

FaultFilter SetUnhandledFaultFilter(FaultFilter filter) {
  static auto& spareStack = *new std::vector<char>;  // In use until the process is gone.
  InstallHandlers();
  if (spareStack.empty()) ProvideSpareStack(spareStack);
  return unhandledFilter.exchange(filter);
}

}  // namespace os
