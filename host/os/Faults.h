#pragma once

#include <cstdint>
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
};

// Runs on the faulting thread before its stack is unwound, and is expected to throw. Code that has
// to be unwound from any instruction needs -fnon-call-exceptions.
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

// The filter sees the faults of threads that have no translator. Returns the previous one.
FaultFilter SetUnhandledFaultFilter(FaultFilter filter);

}  // namespace os
