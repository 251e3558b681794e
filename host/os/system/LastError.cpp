#include "host/os/system/LastError.h"

#include <algorithm>
#include <cerrno>

namespace os {

namespace {

struct KnownError {
  ErrorCode code;
  int errorNumber;
  const char* description;
};

constexpr KnownError kKnownErrors[] = {
    {kNoError, 0, "No error."},
    {kErrorFileNotFound, ENOENT, "There is no such file."},
    {kErrorPathNotFound, ENOTDIR, "There is no such folder."},
    {kErrorTooManyOpenFiles, EMFILE, "Too many files are open."},
    {kErrorAccessDenied, EACCES, "Permission was denied."},
    {kErrorAccessDenied, EPERM, "Permission was denied."},
    {kErrorAccessDenied, EISDIR, "Permission was denied."},
    {kErrorInvalidHandle, EBADF, "The handle is not open."},
    {kErrorNotEnoughMemory, ENOMEM, "Memory has run out."},
    {kErrorWriteProtected, EROFS, "The disk is read-only."},
    {kErrorGeneralFailure, EIO, "The operation failed."},
    {kErrorInvalidParameter, EINVAL, "An argument is not valid."},
    {kErrorDiskFull, ENOSPC, "The disk is full."},
    {kErrorDiskFull, EDQUOT, "The disk is full."},
    {kErrorFolderNotEmpty, ENOTEMPTY, "The folder is not empty."},
    {kErrorBusy, EBUSY, "It is in use."},
    {kErrorAlreadyExists, EEXIST, "It exists already."},
    {kErrorNameTooLong, ENAMETOOLONG, "The name is too long."},
};

thread_local std::uint32_t lastError = kNoError;

}  // namespace

std::uint32_t GetLastError() {
  return lastError;
}

void SetLastError(std::uint32_t code) {
  lastError = code;
}

void SetLastErrorFromErrno(int errorNumber) {
  const auto known = std::ranges::find(kKnownErrors, errorNumber, &KnownError::errorNumber);
  lastError = known != std::end(kKnownErrors) ? known->code : kErrorGeneralFailure;
}

std::optional<std::string> DescribeError(std::uint32_t code) {
  for (const KnownError& known : kKnownErrors) {
    if (known.code == code) return known.description;
  }
  return std::nullopt;
}

}  // namespace os
