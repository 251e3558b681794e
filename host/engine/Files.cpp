#include "host/engine/Files.h"

#include <cerrno>
#include <fstream>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void ThrowLastError(const std::string& action, const fs::path& file) {
  throw std::system_error(errno, std::generic_category(), action + " " + file.string());
}

void Write(const fs::path& file, std::string_view bytes, std::ios::openmode mode) {
  fs::create_directories(file.parent_path());
  std::ofstream stream(file, std::ios::binary | mode);
  if (!(stream << bytes << std::flush)) ThrowLastError("Cannot write", file);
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
  return ReadBytes(file, 0, fs::file_size(file));
}

void AppendBytes(const fs::path& file, std::string_view bytes) {
  Write(file, bytes, std::ios::app);
}

void WriteWholeFile(const fs::path& file, std::string_view bytes) {
  Write(file, bytes, std::ios::trunc);
}

}  // namespace engine
