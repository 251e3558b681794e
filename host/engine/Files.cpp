#include "host/engine/Files.h"

#include <cerrno>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "host/os/system/LastError.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void ThrowLastError(const std::string& action, const fs::path& file) {
  throw std::system_error(errno, std::generic_category(), action + " " + file.string());
}

}  // namespace

std::string ReadBytes(const fs::path& file, uint64_t offset, uint64_t count) {
  std::ifstream stream(file, std::ios::binary);
  if (!stream.seekg(static_cast<std::streamoff>(offset))) ThrowLastError("Cannot read", file);
  std::string bytes(count, '\0');
  stream.read(bytes.data(), static_cast<std::streamsize>(count));
  if (stream.bad()) ThrowLastError("Cannot read", file);
  bytes.resize(stream.gcount());
  return bytes;
}

std::string ReadWholeFile(const fs::path& file) {
  // Without asking the size first, which would cost each of the catalogue's many files a call.
  std::optional<std::string> content = os::ReadFile(file);
  if (!content) ThrowOsFailure("Cannot read", file);
  return std::move(*content);
}

void AppendBytes(const fs::path& file, std::string_view bytes) {
  if (!os::AppendToFile(file, bytes)) ThrowOsFailure("Cannot write", file);
}

void WriteWholeFile(const fs::path& file, std::string_view bytes, os::FileMode mode) {
  if (!os::ReplaceFile(file, bytes, mode)) ThrowOsFailure("Cannot write", file);
}

void MakeFolders(const fs::path& folder) {
  if (!os::MakeFolders(folder)) ThrowOsFailure("Cannot make", folder);
}

void ThrowOsFailure(const std::string& action, const fs::path& file) {
  const std::uint32_t code = os::GetLastError();
  const std::string what = action + " " + file.string();
  if (code == os::kErrorDiskFull) throw std::system_error(ENOSPC, std::generic_category(), what);
  throw std::runtime_error(what + ": " + os::DescribeError(code).value_or("the system refused."));
}

}  // namespace engine
