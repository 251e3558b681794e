#include "TovekUI/games/backup/ChunkRecord.h"

#include <zip.h>

#include <cstdint>

#include "TovekUI/games/backup/LittleEndian.h"

namespace {

constexpr char kEntryName[] = "zip";
// The earliest date that a zip archive can hold, so that equal chunks give equal records.
constexpr zip_fileinfo kEntryInfo = {.tmz_date = {.tm_mday = 1, .tm_year = 1980}};

// A growing file in memory for the zip writer, which goes back to complete its headers.
class MemoryFile {
 public:
  explicit MemoryFile(std::size_t expectedSize) { bytes_.reserve(expectedSize); }

  zlib_filefunc64_def GetFunctions() {
    return {
        .zopen64_file = [](void* file, const void*, int) { return file; },
        .zread_file = [](void*, void*, void*, uLong) { return uLong{0}; },
        .zwrite_file = Write,
        .ztell64_file = [](void* file, void*) -> ZPOS64_T { return From(file).position_; },
        .zseek64_file = Seek,
        .zclose_file = [](void*, void*) { return 0; },
        .zerror_file = [](void*, void*) { return 0; },
        .opaque = this,
    };
  }

  const std::string& GetBytes() const { return bytes_; }

 private:
  static MemoryFile& From(void* opaque) { return *static_cast<MemoryFile*>(opaque); }

  static uLong Write(void* opaque, void* /*stream*/, const void* data, uLong size) {
    MemoryFile& file = From(opaque);
    file.bytes_.replace(file.position_, size, static_cast<const char*>(data), size);
    file.position_ += size;
    return size;
  }

  static long Seek(void* opaque, void* /*stream*/, ZPOS64_T offset, int origin) {
    MemoryFile& file = From(opaque);
    if (origin == ZLIB_FILEFUNC_SEEK_CUR) offset += file.position_;
    if (origin == ZLIB_FILEFUNC_SEEK_END) offset += file.bytes_.size();
    if (offset > file.bytes_.size()) return ZIP_ERRNO;
    file.position_ = offset;
    return ZIP_OK;
  }

  std::string bytes_;
  std::size_t position_ = 0;
};

bool WriteEntry(zipFile zip, std::string_view content) {
  return zipOpenNewFileInZip(zip, kEntryName, &kEntryInfo, nullptr, 0, nullptr, 0, nullptr,
                             Z_DEFLATED, Z_DEFAULT_COMPRESSION) == ZIP_OK &&
         zipWriteInFileInZip(zip, content.data(), content.size()) == ZIP_OK &&
         zipCloseFileInZip(zip) == ZIP_OK;
}

}  // namespace

std::optional<std::string> MakeChunkRecord(std::string_view chunk) {
  MemoryFile image(chunk.size());
  zlib_filefunc64_def functions = image.GetFunctions();
  const zipFile zip = zipOpen2_64("", APPEND_STATUS_CREATE, nullptr, &functions);
  if (!zip) return std::nullopt;
  const bool written = WriteEntry(zip, chunk);
  if (zipClose(zip, nullptr) != ZIP_OK || !written) return std::nullopt;
  return ToLittleEndian<std::uint32_t>(image.GetBytes().size()) +
         ToLittleEndian<std::uint32_t>(chunk.size()) + image.GetBytes();
}
