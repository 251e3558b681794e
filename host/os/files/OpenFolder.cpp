/*
 * Lists a folder and reads its files relative to one descriptor that stays open. `List` gives each
 * name with a kind, and the caller hands both to `ReadFile`, where the kind decides when reading
 * may stop.
 */
#include "host/os/files/OpenFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

#include "host/os/system/LastError.h"

namespace os {

namespace {

// The room that a read asks for at least, which holds a whole file of the catalogue's kind.
constexpr std::size_t kLeastReadSize = 64 * 1024;

OpenFolder::Kind KindOf(unsigned char type) {
  switch (type) {
    case DT_REG:
      return OpenFolder::Kind::kFile;
    case DT_DIR:
      return OpenFolder::Kind::kFolder;
    // The system describes the link itself, not its target, so a link is as uncertain as an
    // unknown type.
    case DT_LNK:
    case DT_UNKNOWN:
      return OpenFolder::Kind::kUnknown;
    default:
      return OpenFolder::Kind::kOther;
  }
}

}  // namespace

std::optional<OpenFolder> OpenFolder::Open(const std::filesystem::path& folder) {
  FileDescriptor descriptor(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!descriptor) {
    SetLastErrorFromErrno(errno);
    return std::nullopt;
  }
  return OpenFolder(std::move(descriptor));
}

std::vector<OpenFolder::Entry> OpenFolder::List() const {
  std::vector<Entry> entries;
  // The listing reads through a descriptor of its own, which it closes, from the folder's start.
  const int descriptor = openat(descriptor_.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return entries;
  DIR* const folder = fdopendir(descriptor);
  if (!folder) {
    // Only a successful `fdopendir` takes the descriptor over; until then it has to be closed
    // here.
    close(descriptor);
    return entries;
  }
  while (const dirent* entry = readdir(folder)) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    entries.push_back({std::string(name), KindOf(entry->d_type)});
  }
  closedir(folder);
  return entries;
}

std::optional<std::string_view> OpenFolder::ReadFile(const std::string& name, Kind kind,
                                                     std::string& room) const {
  const FileDescriptor input(openat(descriptor_.Get(), name.c_str(), O_RDONLY | O_CLOEXEC));
  if (!input) {
    SetLastErrorFromErrno(errno);
    return std::nullopt;
  }
  std::size_t size = 0;
  for (;;) {
    // Keeps at least 32 KiB free for each read. From an empty room, a regular file of 100000 bytes
    // gets 65536 bytes, the room doubles to 131072, and the second read gives 34464 of the 65536
    // asked for, which ends it.
    if (room.size() - size < kLeastReadSize / 2)
      room.resize(std::max(kLeastReadSize, 2 * room.size()));
    const std::size_t asked = room.size() - size;
    const ssize_t count = TEMP_FAILURE_RETRY(read(input.Get(), room.data() + size, asked));
    if (count < 0) {
      SetLastErrorFromErrno(errno);
      return std::nullopt;
    }
    size += static_cast<std::size_t>(count);
    // Other kinds, such as a pipe behind a link, may give less than was asked before their end, so
    // they are read until a read gives nothing.
    if (count == 0 || (kind == Kind::kFile && static_cast<std::size_t>(count) < asked)) break;
  }
  // The view points into `room` and ends at `size`, since older bytes may follow. It holds only
  // until the room is next changed.
  return std::string_view(room.data(), size);
}

}  // namespace os
