#pragma once

#include <cstdint>
#include <string>

#include "Common/Inc/Exceptions.h"

namespace common {

enum class ErrorCodeKind { kNone, kErrno, kWin32, kWinSock };

// A failure with an error code of the system.
class CErrorCodeException : public Cloneable<CErrorCodeException, CRuntimeError> {
 public:
  // For errno and Win32, a code of 0 stands for the thread's current error, which is then also
  // appended to the message. A code that is given adds no text.
  CErrorCodeException(const std::string& message, ErrorCodeKind kind, std::int32_t code = 0,
                      std::int32_t extraCode = 0);

  ErrorCodeKind GetErrorKind() const { return kind_; }
  std::int32_t GetErrorCode() const { return code_; }
  std::int32_t GetExtraCode() const { return extraCode_; }

 private:
  CErrorCodeException(const std::string& message, ErrorCodeKind kind, std::int32_t code,
                      std::int32_t extraCode, std::int32_t currentError);

  ErrorCodeKind kind_;
  std::int32_t code_;
  std::int32_t extraCode_;
};

std::string GetWin32ErrorText(std::uint32_t code);

namespace win32 {

// A failed call to the system, with the thread's last error.
class CErrorException : public Cloneable<CErrorException, CErrorCodeException, TypeCheck::kExact> {
 public:
  explicit CErrorException(const std::string& message)
      : Cloneable(message, ErrorCodeKind::kWin32) {}
};

}  // namespace win32
}  // namespace common
