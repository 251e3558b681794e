#include "TovekUI/games/backup/PackFile.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "TovekUI/games/backup/LittleEndian.h"
#include "host/os/files/OpenFile.h"

namespace {

namespace fs = std::filesystem;
using os::OpenFile;

constexpr std::string_view kTrailerMark = "PACKAPPE";
constexpr std::string_view kHeaderMark = "PK64";
constexpr std::int64_t kTrailerSize = 24;
constexpr std::int64_t kHeaderSize = 20;
constexpr std::int64_t kEntrySize = 128;
constexpr std::size_t kNameFieldSize = kPackMaxNameLength + 1;

// Positions count from the start of the file.
struct Entry {
  std::string name;
  std::int64_t position = 0;
  std::int64_t size = 0;
};

struct Directory {
  std::int64_t basePosition = 0;
  std::int64_t headerPosition = 0;
  std::vector<Entry> entries;
};

struct Pack {
  OpenFile file;
  Directory directory;
  Entry newEntry;
};

std::optional<Pack> openPack;

bool IsWithin(std::int64_t value, std::int64_t least, std::int64_t most) {
  return least <= value && value <= most;
}

// The two numbers that follow the mark of a header or a trailer; none when the mark is not there.
std::optional<std::pair<std::int64_t, std::int64_t>> ReadMarkedPair(const OpenFile& file,
                                                                    std::int64_t position,
                                                                    std::string_view mark) {
  const std::optional<std::string> record =
      file.Read(position, mark.size() + 2 * sizeof(std::int64_t));
  if (!record || !record->starts_with(mark)) return std::nullopt;
  std::string_view numbers = std::string_view(*record).substr(mark.size());
  return std::pair{TakeInt64(numbers), TakeInt64(numbers)};
}

auto ReadTrailer(const OpenFile& file) {
  return ReadMarkedPair(file, file.GetSize() - kTrailerSize, kTrailerMark);
}

bool ReadEntry(const OpenFile& file, std::int64_t position, Directory& directory) {
  const std::optional<std::string> record = file.Read(position, kEntrySize);
  if (!record) return false;
  std::string_view numbers = std::string_view(*record).substr(kNameFieldSize);
  const std::int64_t offset = TakeInt64(numbers);
  const std::int64_t size = TakeInt64(numbers);
  if (!IsWithin(offset, directory.basePosition - directory.headerPosition, 0) ||
      !IsWithin(size, 0, -offset)) {
    return false;
  }
  directory.entries.push_back(
      {record->substr(0, kNameFieldSize), directory.headerPosition + offset, size});
  return true;
}

// None unless every offset and size stays inside the file.
std::optional<Directory> ReadDirectory(const OpenFile& file) {
  const auto trailer = ReadTrailer(file);
  if (!trailer) return std::nullopt;
  const auto [headerPosition, basePosition] = *trailer;
  const std::int64_t trailerPosition = file.GetSize() - kTrailerSize;
  if (!IsWithin(headerPosition, 0, trailerPosition - kHeaderSize) ||
      !IsWithin(basePosition, 0, headerPosition)) {
    return std::nullopt;
  }

  const auto header = ReadMarkedPair(file, headerPosition, kHeaderMark);
  if (!header) return std::nullopt;
  const auto [offset, size] = *header;
  const std::int64_t room = trailerPosition - headerPosition;
  if (!IsWithin(offset, size == 0 ? 0 : kHeaderSize, room) || !IsWithin(size, 0, room - offset) ||
      size % kEntrySize != 0) {
    return std::nullopt;
  }

  Directory directory{basePosition, headerPosition};
  for (std::int64_t done = 0; done < size; done += kEntrySize) {
    if (!ReadEntry(file, headerPosition + offset + done, directory)) return std::nullopt;
  }
  return directory;
}

// Ends the file with the header, the entries and the trailer.
bool WriteDirectory(OpenFile& file, const Directory& directory) {
  const std::int64_t size = std::ssize(directory.entries) * kEntrySize;
  std::string bytes(kHeaderMark);
  bytes += ToLittleEndian(size == 0 ? 0 : kHeaderSize) + ToLittleEndian(size);
  for (Entry entry : directory.entries) {
    entry.name.resize(kNameFieldSize);
    bytes += entry.name + ToLittleEndian(entry.position - directory.headerPosition) +
             ToLittleEndian(entry.size);
  }
  bytes += kTrailerMark;
  bytes += ToLittleEndian(directory.headerPosition) + ToLittleEndian(directory.basePosition);
  return file.Write(directory.headerPosition, bytes) &&
         file.Resize(directory.headerPosition + std::ssize(bytes));
}

std::optional<OpenFile> OpenOrReport(const fs::path& path, OpenFile::Mode mode) {
  std::optional<OpenFile> file = OpenFile::Open(path, mode);
  if (!file) std::printf("Couldn't open pakfile '%s'\n", path.c_str());
  return file;
}

std::optional<Directory> ReadDirectoryOrReport(const OpenFile& file, const fs::path& path) {
  std::optional<Directory> directory = ReadDirectory(file);
  if (!directory) std::printf("Invalid pack file '%s'\n", path.c_str());
  return directory;
}

bool AppendContentOf(const fs::path& path) {
  const std::optional<OpenFile> source = OpenFile::Open(path, OpenFile::Mode::kRead);
  if (!source) {
    std::printf("Couldn't find resource file '%s'\n", path.c_str());
    return false;
  }
  const std::int64_t size = source->GetSize();
  for (std::int64_t done = 0; done < size; done += kBytesPerMegabyte) {
    const auto piece = source->Read(done, std::min(size - done, kBytesPerMegabyte));
    if (!piece || !Pack_AppendBytes(*piece)) return false;
  }
  return true;
}

}  // namespace

bool Pack_Create(const fs::path& path) {
  std::optional<OpenFile> file = OpenFile::Open(path, OpenFile::Mode::kCreate);
  return file && WriteDirectory(*file, {});
}

bool Pack_AttachToFile(const fs::path& path) {
  std::optional<OpenFile> file = OpenOrReport(path, OpenFile::Mode::kUpdate);
  if (!file) return false;
  std::int64_t base = file->GetSize();
  if (ReadTrailer(*file)) {
    const std::optional<Directory> old = ReadDirectoryOrReport(*file, path);
    if (!old) return false;
    base = old->basePosition;
  }
  return WriteDirectory(*file, {.basePosition = base, .headerPosition = base});
}

bool Pack_Check(const fs::path& path) {
  const std::optional<OpenFile> file = OpenOrReport(path, OpenFile::Mode::kRead);
  return file && ReadDirectoryOrReport(*file, path);
}

bool Pack_StartAppendingFile(const fs::path& pack, std::string_view entryName) {
  Pack_AbortAppendingFile();
  const std::string name(entryName);
  if (name.size() > kPackMaxNameLength) {
    std::printf("Couldn't append file '%s', filename is too long (> 128 characters)\n",
                name.c_str());
    return false;
  }
  std::optional<OpenFile> file = OpenOrReport(pack, OpenFile::Mode::kUpdate);
  if (!file) return false;
  const std::optional<Directory> directory = ReadDirectoryOrReport(*file, pack);
  if (!directory) return false;
  openPack = Pack{std::move(*file), *directory, {name, directory->headerPosition}};
  return true;
}

bool Pack_AppendBytes(std::string_view bytes) {
  if (!openPack) return false;
  Entry& entry = openPack->newEntry;
  if (!openPack->file.Write(entry.position + entry.size, bytes)) return false;
  entry.size += std::ssize(bytes);
  return true;
}

bool Pack_FinishAppendingFile() {
  if (!openPack) return false;
  auto [file, directory, entry] = *std::exchange(openPack, std::nullopt);
  directory.headerPosition = entry.position + entry.size;
  directory.entries.push_back(entry);
  if (!WriteDirectory(file, directory) || !file.Flush()) return false;
  std::printf("Added file '%s'\n", entry.name.c_str());
  return true;
}

void Pack_AbortAppendingFile() {
  if (openPack) WriteDirectory(openPack->file, openPack->directory);
  openPack.reset();
}

int Pack_GetSizeMB() {
  return openPack ? static_cast<int>(openPack->file.GetSize() / kBytesPerMegabyte) : 0;
}

bool Pack_AppendFile(const fs::path& pack, const fs::path& file) {
  if (!Pack_StartAppendingFile(pack, file.native())) return false;
  if (AppendContentOf(file)) return Pack_FinishAppendingFile();
  Pack_AbortAppendingFile();
  return false;
}
