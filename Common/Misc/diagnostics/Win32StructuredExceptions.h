#pragma once

#include <string>
#include <string_view>

#include "Common/Inc/Exceptions.h"
#include "host/os/processes/Faults.h"

// Turns hardware faults into exceptions that the library's handlers can catch.
namespace common {

struct FaultDescription {
  std::string_view name;  // Such as "EXCEPTION_STACK_OVERFLOW".
  std::string text;
};

FaultDescription DescribeStructuredException(const os::FaultRecord& fault);
// The same without allocating, for a fault handler: the code's name, and the text appended.
std::string_view AppendStructuredExceptionText(const os::FaultRecord& fault, os::FaultText& text);

class CConvertedWin32StructuredException
    : public Cloneable<CConvertedWin32StructuredException, CRuntimeError, TypeCheck::kExact> {
 public:
  explicit CConvertedWin32StructuredException(const os::FaultRecord& fault)
      : Cloneable(DescribeStructuredException(fault).text), fault_(fault) {}

  os::FaultCode GetExceptionCode() const { return fault_.code; }
  const os::FaultRecord& GetExceptionPointers() const { return fault_; }

 private:
  os::FaultRecord fault_;
};

// For os::ScopedFaultTranslator: writes a dump and throws the exception above, or ends the process
// where the fault cannot be unwound.
[[noreturn]] void TranslateStructuredException(const os::FaultRecord& fault);

// From now on a fault that is not translated writes a dump and then goes to the previous filter,
// or ends the process if there was none.
void InstallTopLevelExceptionFilter();
os::FaultDisposition TopLevelExceptionFilter(const os::FaultRecord& fault);

// "0x" and at least 8 hexadecimal digits.
std::string PointerToText(std::uintptr_t address);
void AppendPointer(std::uintptr_t address, os::FaultText& text);
std::string UnsignedToText(std::uint32_t number);

}  // namespace common
