#include "Common/Misc/diagnostics/Win32StructuredExceptions.h"

#include <algorithm>
#include <atomic>

#include "Common/Misc/diagnostics/Win32MiniDump.h"

namespace common {
namespace {

using enum os::FaultCode;

struct KnownFault {
  os::FaultCode code;
  std::string_view name;
  std::string_view description;
};

constexpr KnownFault kUnknownFault = {kNone, "UNKNOWN", "UNKNOWN"};
constexpr KnownFault kKnownFaults[] = {
    {kDatatypeMisalignment, "EXCEPTION_DATATYPE_MISALIGNMENT",
     "Attempt to read or write data that is misaligned on hardware that does not provide "
     "alignment. For example, 16-bit values must be aligned on 2-byte boundaries; 32-bit values on "
     "4-byte boundaries, and so on."},
    {kBreakpoint, "EXCEPTION_BREAKPOINT", "Breakpoint encountered."},
    {kSingleStep, "EXCEPTION_SINGLE_STEP",
     "A trace trap or other single-instruction mechanism signaled that one instruction has been "
     "executed."},
    {kAccessViolation, "EXCEPTION_ACCESS_VIOLATION", ""},
    {kInPageError, "EXCEPTION_IN_PAGE_ERROR",
     "Attempt to access a page that was not present, and the system was unable to load the page. "
     "For example, this exception might occur if a network connection is lost while running a "
     "program over the network."},
    {kInvalidHandle, "EXCEPTION_INVALID_HANDLE", "Invalid handle"},
    {kIllegalInstruction, "EXCEPTION_ILLEGAL_INSTRUCTION",
     "Attempt to execute an invalid instruction."},
    {kNoncontinuableException, "EXCEPTION_NONCONTINUABLE_EXCEPTION",
     "Attempt to continue execution after a noncontinuable exception occurred."},
    {kInvalidDisposition, "EXCEPTION_INVALID_DISPOSITION",
     "An exception handler returned an invalid disposition to the exception dispatcher. "
     "Programmers using a high-level language such as C should never encounter this exception."},
    {kArrayBoundsExceeded, "EXCEPTION_ARRAY_BOUNDS_EXCEEDED",
     "Attempt to access an array element that is out of bounds and the underlying hardware "
     "supports bounds checking."},
    {kFloatDenormalOperand, "EXCEPTION_FLT_DENORMAL_OPERAND",
     "One of the operands in a floating-point operation is denormal (too small to represent as a "
     "standard floating-point value)."},
    {kFloatDivideByZero, "EXCEPTION_FLT_DIVIDE_BY_ZERO",
     "Attempt to divide a floating-point value by a floating-point divisor of zero."},
    {kFloatInexactResult, "EXCEPTION_FLT_INEXACT_RESULT",
     "Result of a floating-point operation cannot be represented exactly as a decimal fraction."},
    {kFloatInvalidOperation, "EXCEPTION_FLT_INVALID_OPERATION",
     "Unspecified floating-point exception."},
    {kFloatOverflow, "EXCEPTION_FLT_OVERFLOW",
     "Exponent of a floating-point operation is greater than the magnitude allowed by the "
     "corresponding type."},
    {kFloatStackCheck, "EXCEPTION_FLT_STACK_CHECK",
     "Stack overflowed or underflowed as the result of a floating-point operation."},
    {kFloatUnderflow, "EXCEPTION_FLT_UNDERFLOW",
     "Exponent of a floating-point operation is less than the magnitude allowed by the "
     "corresponding type."},
    {kIntegerDivideByZero, "EXCEPTION_INT_DIVIDE_BY_ZERO",
     "Attempt to divide an integer value by an integer divisor of zero."},
    {kIntegerOverflow, "EXCEPTION_INT_OVERFLOW",
     "Result of an integer operation caused a carry out of the most significant bit of the "
     "result."},
    {kPrivilegedInstruction, "EXCEPTION_PRIV_INSTRUCTION",
     "Attempt to execute an instruction whose operation is not allowed in the current machine "
     "mode."},
    {kStackOverflow, "EXCEPTION_STACK_OVERFLOW", "Stack overflow."},
};

std::atomic<os::FaultFilter> previousFilter = nullptr;

constexpr int kPointerDigits = 8;

void AppendAccessViolation(const os::FaultRecord& fault, os::FaultText& text) {
  text.Append("Attempt to ")
      .Append(fault.wasWriting ? "write to" : "read from")
      .Append(" virtual address ")
      .AppendDecimal(fault.accessedAddress)
      .Append(" without appropriate access rights.");
}

}  // namespace

std::string_view AppendStructuredExceptionText(const os::FaultRecord& fault, os::FaultText& text) {
  const auto* found = std::ranges::find(kKnownFaults, fault.code, &KnownFault::code);
  const KnownFault& known = found != std::end(kKnownFaults) ? *found : kUnknownFault;
  text.Append("Win32 StructuredException at ");
  AppendPointer(fault.instruction, text);
  text.Append(" : ");
  if (fault.sender) {
    text.Append("Sent by process ")
        .AppendDecimal(static_cast<std::uint32_t>(*fault.sender))
        .Append(".");
  } else if (fault.code == kAccessViolation) {
    AppendAccessViolation(fault, text);
  } else {
    text.Append(known.description);
  }
  return known.name;
}

FaultDescription DescribeStructuredException(const os::FaultRecord& fault) {
  os::FaultText text;
  const std::string_view name = AppendStructuredExceptionText(fault, text);
  return {name, std::string(text.View())};
}

// The sanitizers would prepare for a call that does not return by allocating.
[[gnu::no_sanitize("address")]] void TranslateStructuredException(const os::FaultRecord& fault) {
  GetMiniDumpWriter().WriteMiniDumpFile(fault);
  if (!fault.mayUnwind) os::EndProcessAfterFault();
  throw CConvertedWin32StructuredException(fault);
}

void InstallTopLevelExceptionFilter() {
  const os::FaultFilter previous = os::SetUnhandledFaultFilter(TopLevelExceptionFilter);
  if (previous != TopLevelExceptionFilter) previousFilter = previous;
}

os::FaultDisposition TopLevelExceptionFilter(const os::FaultRecord& fault) {
  if (fault.code == kStackOverflow) os::WriteToStandardError("Stack overflow!\n");
  GetMiniDumpWriter().WriteMiniDumpFile(fault);
  const os::FaultFilter previous = previousFilter;
  return previous ? previous(fault) : os::FaultDisposition::kEndProcess;
}

std::string PointerToText(std::uintptr_t address) {
  os::FaultText text;
  AppendPointer(address, text);
  return std::string(text.View());
}

void AppendPointer(std::uintptr_t address, os::FaultText& text) {
  text.Append("0x").AppendHex(address, kPointerDigits);
}

std::string UnsignedToText(std::uint32_t number) {
  return std::to_string(number);
}

}  // namespace common
