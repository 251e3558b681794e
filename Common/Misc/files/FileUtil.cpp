#include "Common/Misc/files/FileUtil.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <thread>
#include <utility>

#include "Common/Inc/ErrorCodeException.h"
#include "Common/Misc/Bytes.h"
#include "Common/Misc/files/NativePath.h"
#include "host/os/files/FileCopy.h"
#include "host/os/files/OpenFile.h"
#include "host/os/system/LastError.h"

namespace common {
namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kComparisonBlockSize = 1 << 20;

void CheckFilePath(const std::string& path) {
  CheckPreCondition(!path.empty(), "NonNullFilePath", "!sFile.empty()");
}

template <typename Attempt>
bool Repeat(CFileUtil::Retry retry, Attempt attempt) {
  const auto interval = std::max(retry.interval, std::chrono::milliseconds(1));
  for (auto attempts = retry.timeout / interval; attempts > 0; --attempts) {
    if (attempt()) return true;
    std::this_thread::sleep_for(interval);
  }
  return false;
}

void MakeAccessible(const std::string& path, os::Access access, std::string_view expression) {
  CFileUtil::SetFileAttributeFlags(path, false, false);
  Check(os::HasAccess(NativePath(path), access), expression);
}

bool TryToDelete(const std::string& path) {
  std::error_code error;
  if (!CFileUtil::DirExists(path) && fs::remove(NativePath(path), error)) return true;
  os::SetLastErrorFromErrno(error ? error.value() : EACCES);
  return false;
}

}  // namespace

bool CFileUtil::FileExists(const std::string& path) {
  std::error_code error;
  return fs::is_regular_file(NativePath(path), error);
}

void CFileUtil::RequireFileExists(const std::string& path) {
  if (!FileExists(path)) throw CRuntimeError::Format("File does not exist: '%s'", path.c_str());
}

std::uint32_t CFileUtil::GetFileSize(const std::string& path) {
  if (DirExists(path)) throw CRuntimeError(path + " expected to be file but is a directory");
  std::error_code error;
  const std::uintmax_t size = fs::file_size(NativePath(path), error);
  if (error) return 0;
  if (!std::in_range<std::uint32_t>(size)) {
    throw CRuntimeError::Format("File is too large: '%s'", path.c_str());
  }
  return static_cast<std::uint32_t>(size);
}

std::vector<std::uint8_t> CFileUtil::ReadWholeFile(const std::string& path) {
  CheckFilePath(path);
  if (!FileExists(path)) {
    throw CRuntimeError::Format("Missing or non-file input file: '%s'", path.c_str());
  }
  std::vector<std::uint8_t> content(GetFileSize(path));
  std::ifstream file(NativePath(path), std::ios::binary);
  if (!file) throw CRuntimeError::Format("Cannot open file '%s'", path.c_str());
  if (!file.read(reinterpret_cast<char*>(content.data()), std::ssize(content))) {
    throw CRuntimeError::Format("Failed to read file '%s'", path.c_str());
  }
  return content;
}

void CFileUtil::WriteWholeFile(const std::string& path, std::span<const std::uint8_t> content) {
  CheckFilePath(path);
  std::ofstream file(NativePath(path), std::ios::binary);
  if (!file) throw CRuntimeError::Format("Cannot open output file '%s'", path.c_str());
  file << AsText(content);
  file.close();
  if (!file) throw CRuntimeError::Format("Failed to write output file '%s'", path.c_str());
}

bool CFileUtil::FilesAreEqual(const std::string& first, const std::string& second) {
  const auto a = os::OpenFile::Open(NativePath(first), os::OpenFile::Mode::kRead);
  const auto b = os::OpenFile::Open(NativePath(second), os::OpenFile::Mode::kRead);
  if (!a || !b) return false;
  const std::int64_t size = a->GetSize();
  if (size != b->GetSize()) return false;
  for (std::int64_t offset = 0; offset < size; offset += kComparisonBlockSize) {
    const std::size_t count = std::min(kComparisonBlockSize, size - offset);
    const auto block = a->Read(offset, count);
    if (!block || block != b->Read(offset, count)) return false;
  }
  return true;
}

bool CFileUtil::CopyFileIfAbsent(const std::string& source, const std::string& destination) {
  return os::CopyToNewFile(NativePath(source), NativePath(destination));
}

void CFileUtil::DeleteExistingFile(const std::string& path) {
  CheckPreCondition(!path.empty(), "NonNullFilePath", "!sFilePath.empty()");
  CheckPreCondition(FileExists(path), "FilePathExistsAsFile", "FileExists( sFilePath )");
  const std::string failure = "Failed to remove file \"" + path + '"';
  const fs::path file = NativePath(path);
  if (std::remove(file.c_str()) != 0) throw CErrorCodeException(failure, ErrorCodeKind::kErrno);
  CheckPostCondition(!IsTaken(file), "FilePathDoesNotExistNow", "!FileExists( sFilePath )");
}

void CFileUtil::SetFileAttributeFlags(const std::string& path, bool readOnly, bool /*hidden*/) {
  using enum fs::perms;
  const fs::path file = NativePath(path);
  std::error_code error;
  const fs::perms before = fs::status(file, error).permissions();
  if (error) ThrowSystemError("Failed to get file attributes", error);

  const fs::perms after =
      readOnly ? before & ~(owner_write | group_write | others_write) : before | owner_write;
  if (after != before) fs::permissions(file, after, error);
  if (error) ThrowSystemError("Failed to set file attributes", error);
}

void CFileUtil::CopyFileWithRetry(const std::string& source, const std::string& destination,
                                  Retry retry) {
  MakeAccessible(source, os::Access::kRead, "_access(sSrcFile.c_str(), 4) == 0");
  if (FileExists(destination)) {
    MakeAccessible(destination, os::Access::kReadAndWrite, "_access(sDestFile.c_str(), 6) == 0");
  }
  const std::string files = source + " to " + destination;
  if (!Repeat(retry, [&] { return CopyFileIfAbsent(source, destination); })) {
    throw win32::CErrorException("ERROR: copying " + files + " failed");
  }
  if (!FileExists(destination)) {
    throw CRuntimeError("ERROR: copied " + files + " but " + destination + " doesn't exist");
  }
}

void CFileUtil::MoveFileWithRetry(const std::string& source, const std::string& destination,
                                  Retry retry) {
  const fs::path file = NativePath(source);
  CopyFileWithRetry(source, destination, retry);
  DeleteFileWithRetry(source, retry);
  if (IsTaken(file)) {
    throw CRuntimeError("ERROR: renamed " + source + " to " + destination + " but " + source +
                        " is still there");
  }
}

void CFileUtil::DeleteFileWithRetry(const std::string& path, Retry retry) {
  const fs::path file = NativePath(path);
  MakeAccessible(path, os::Access::kReadAndWrite, "_access(sFile.c_str(), 6) == 0");
  if (!Repeat(retry, [&] { return TryToDelete(path); })) {
    throw win32::CErrorException("ERROR: delete of " + path + " failed");
  }
  if (IsTaken(file)) throw CRuntimeError("ERROR: deleted " + path + " but the file is still there");
}

}  // namespace common
