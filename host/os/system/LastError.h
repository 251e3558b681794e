#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The calling thread's last error, in the numbers that the client's texts and peers know.
namespace os {

enum ErrorCode : std::uint32_t {
  kNoError = 0,
  kErrorFileNotFound = 2,
  kErrorPathNotFound = 3,
  kErrorTooManyOpenFiles = 4,
  kErrorAccessDenied = 5,
  kErrorInvalidHandle = 6,
  kErrorNotEnoughMemory = 8,
  kErrorWriteProtected = 19,
  kErrorGeneralFailure = 31,
  kErrorInvalidParameter = 87,
  kErrorDiskFull = 112,
  kErrorFolderNotEmpty = 145,
  kErrorBusy = 170,
  kErrorAlreadyExists = 183,
  kErrorNameTooLong = 206,
};

std::uint32_t GetLastError();
void SetLastError(std::uint32_t code);
void SetLastErrorFromErrno(int errorNumber);

// None for a code that is not listed above.
std::optional<std::string> DescribeError(std::uint32_t code);

}  // namespace os
