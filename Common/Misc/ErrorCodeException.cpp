/*
 * Builds the message and code of a system failure. The public constructor reads the thread's
 * current error only when no code was given, and hands it to the private one, which puts it both
 * in the text and in the stored code.
 */
#include "Common/Inc/ErrorCodeException.h"

#include <cerrno>
#include <system_error>

#include "Interfaces/Text.h"
#include "host/os/system/LastError.h"

namespace common {
namespace {

// The other kinds have no current error here, so their code stays 0.
std::int32_t CurrentError(ErrorCodeKind kind) {
  if (kind == ErrorCodeKind::kErrno) return errno;
  return kind == ErrorCodeKind::kWin32 ? static_cast<std::int32_t>(os::GetLastError()) : 0;
}

std::string Suffix(ErrorCodeKind kind, std::int32_t code) {
  // A code that the caller gave arrives here as 0, which is why it adds no text.
  if (code == 0) return {};
  return kind == ErrorCodeKind::kErrno
             ? text::Format(", errno %d \"%s\"", code,
                            std::generic_category().message(code).c_str())
             : text::Format(", Win32 Error %d \"%s\"", code, GetWin32ErrorText(code).c_str());
}

}  // namespace

// Delegates, so that the current error is read before anything is allocated.
CErrorCodeException::CErrorCodeException(const std::string& message, ErrorCodeKind kind,
                                         std::int32_t code, std::int32_t extraCode)
    : CErrorCodeException(message, kind, code, extraCode, code == 0 ? CurrentError(kind) : 0) {}

CErrorCodeException::CErrorCodeException(const std::string& message, ErrorCodeKind kind,
                                         std::int32_t code, std::int32_t extraCode,
                                         std::int32_t currentError)
    : Cloneable(message + Suffix(kind, currentError)),
      kind_(kind),
      code_(code != 0 ? code : currentError),
      extraCode_(extraCode) {}

std::string GetWin32ErrorText(std::uint32_t code) {
  // A code without a description, say 5, reads "Windows error 5".
  return os::DescribeError(code).value_or("Windows error " + std::to_string(code));
}

}  // namespace common
