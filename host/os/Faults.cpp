#include "host/os/Faults.h"

#include <signal.h>
#include <ucontext.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <utility>

namespace os {
namespace {

constexpr std::array kFaultSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP};
constexpr std::size_t kSpareStackSize = 256 * 1024;

// A bad access this close to the stack pointer has run off the end of the stack.
constexpr std::intptr_t kStackReach = 64 * 1024;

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

std::array<struct sigaction, NSIG> previousActions;
std::atomic<FaultFilter> unhandledFilter = nullptr;
thread_local FaultTranslator threadTranslator = nullptr;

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

FaultRecord Describe(const siginfo_t& info, const Registers& registers) {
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

void PassOn(int signal, siginfo_t* info, void* context) {
  const struct sigaction& previous = previousActions[signal];
  if ((previous.sa_flags & SA_SIGINFO) != 0) return previous.sa_sigaction(signal, info, context);
  sigaction(signal, &previous, nullptr);
  raise(signal);
}

void OnSignal(int signal, siginfo_t* info, void* context) {
  if (const bool isFault = info->si_code > 0; isFault) {
    const FaultRecord fault =
        Describe(*info, ReadRegisters(static_cast<ucontext_t*>(context)->uc_mcontext));
    if (threadTranslator) threadTranslator(fault);
    const FaultFilter filter = unhandledFilter;
    if (filter && filter(fault) == FaultDisposition::kEndProcess) _exit(EXIT_FAILURE);
  }
  PassOn(signal, info, context);
}

void InstallHandlers() {
  static std::once_flag installed;
  std::call_once(installed, [] {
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

FaultFilter SetUnhandledFaultFilter(FaultFilter filter) {
  static auto& spareStack = *new std::vector<char>;  // In use until the process is gone.
  InstallHandlers();
  if (spareStack.empty()) ProvideSpareStack(spareStack);
  return unhandledFilter.exchange(filter);
}

}  // namespace os
