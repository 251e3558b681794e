#pragma once

#include "Common/Inc/ErrorCodeException.h"

namespace common {

class CRegistryException : public Cloneable<CRegistryException, CErrorCodeException> {
 public:
  explicit CRegistryException(const std::string& message, ErrorCodeKind kind = ErrorCodeKind::kNone,
                              std::int32_t code = 0)
      : Cloneable(message, kind, code) {}
};

// The store refused. A code of 0 stands for the thread's last error.
class CWin32RegistryException : public Cloneable<CWin32RegistryException, CRegistryException> {
 public:
  CWin32RegistryException(std::uint32_t code, const std::string& message)
      : Cloneable(message, ErrorCodeKind::kWin32, static_cast<std::int32_t>(code)) {}
};

class CValueDoesNotExistException
    : public Cloneable<CValueDoesNotExistException, CRegistryException> {
 public:
  explicit CValueDoesNotExistException(const std::string& valueName)
      : Cloneable("Value \"" + valueName + "\" does not exist") {}
};

class CTypeMismatchException : public Cloneable<CTypeMismatchException, CRegistryException> {
 public:
  CTypeMismatchException(const std::string& valueName, const std::string& expected,
                         const std::string& actual)
      : Cloneable("Type mismatch on value \"" + valueName + "\", expected " + expected +
                  " but got " + actual) {}
};

template <typename Operation>
void IgnoreRegistryFailure(Operation operation) {
  try {
    operation();
  } catch (const CRegistryException&) {
  }
}

}  // namespace common
