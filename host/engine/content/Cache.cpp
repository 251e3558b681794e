#include "host/engine/content/Cache.h"

#include <sodium.h>

#include <algorithm>
#include <set>

#include "host/engine/Catalogue.h"
#include "host/engine/EngineFailure.h"
#include "host/engine/Files.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr uint64_t kMegabyte = 1024 * 1024;
constexpr uint64_t kChunkBytes = kMegabyte;
constexpr uint64_t kStampBytes = crypto_hash_sha256_BYTES;

std::string MakeStamp(std::string_view listing) {
  std::string stamp(kStampBytes, '\0');
  crypto_hash_sha256(reinterpret_cast<unsigned char*>(stamp.data()),
                     reinterpret_cast<const unsigned char*>(listing.data()), listing.size());
  return stamp;
}

}  // namespace

fs::path CacheFolders::FileOf(const App& app) const {
  return caches / (app.fileName.str() + std::string(CacheFiles::kExtension));
}

fs::path CacheFolders::AppFolderOf(const App& app) const {
  return apps / app.fileName.view();
}

const std::string& CacheFolders::AppFolderOf(const App& app, std::string& room) const {
  // As the path would join them, since a file name holds no '/'.
  room.assign(apps.native());
  if (!room.empty() && !room.ends_with('/')) room += '/';
  return room.append(app.fileName);
}

Cache::Cache(const App& app, CacheFolders& folders) : app_(app), folders_(folders) {
  const fs::path source = app.Source();
  std::error_code missing;
  std::set<fs::directory_entry> found;
  if (app.source != App::SourceFolder::kMissing) {
    found.insert(fs::recursive_directory_iterator(
                     source, fs::directory_options::skip_permission_denied, missing),
                 {});
  }
  std::string listing = text::Format("%d %ju\n", app.version, uintmax_t{app.minimumBytes});
  uint64_t offset = kStampBytes;
  for (const fs::directory_entry& file : found) {
    if (!file.is_regular_file()) continue;
    const Entry& entry =
        entries_.emplace_back(Entry{file.path().lexically_relative(source), offset,
                                    file.file_size(), file.status().permissions()});
    offset += entry.size;
    listing += text::Format("%s %ju\n", entry.name.c_str(), uintmax_t{entry.size});
  }
  stamp_ = MakeStamp(listing);
  totalBytes_ = std::max(offset, app.minimumBytes);
}

uint64_t Cache::TotalBytesWithoutFiles(const App& app) {
  return std::max(kStampBytes, app.minimumBytes);
}

int Cache::Megabytes(uint64_t bytes) {
  return static_cast<int>((bytes + kMegabyte - 1) / kMegabyte);
}

bool Cache::Exists() const {
  return folders_.files.MayExist(app_.fileName) && fs::exists(File());
}

int Cache::TotalMegabytes() const {
  return Megabytes(totalBytes_);
}

uint64_t Cache::LoadedBytes() const {
  if (!folders_.files.MayExist(app_.fileName)) return 0;
  const fs::path file = File();
  return fs::exists(file) && ReadBytes(file, 0, kStampBytes) == stamp_ ? fs::file_size(file) : 0;
}

void Cache::Create() {
  if (LoadedBytes() != 0) return;
  WriteWholeFile(File(), stamp_);
  folders_.files.NoteMade(app_.fileName);
}

void Cache::Download(uint64_t count) {
  Create();
  const uint64_t loaded = LoadedBytes();
  Require(loaded <= totalBytes_, EngineCode::kCacheNeedsValidation, "A cache file is damaged.");
  const std::string bytes = ReadSource(loaded, std::min(count, totalBytes_ - loaded));
  AppendBytes(File(), bytes);
  receivedBytes_ += bytes.size();
  UnpackIfComplete();
}

void Cache::Import(const fs::path& folder) {
  Create();
  for (const Entry& entry : entries_) {
    if (entry.offset == LoadedBytes() && !ImportFile(entry, folder / entry.name)) break;
  }
  UnpackIfComplete();
}

uint64_t Cache::Repair(uint64_t offset) {
  const fs::path file = File();
  if (IsTooLong()) fs::resize_file(file, totalBytes_);
  offset = std::max(offset, kStampBytes);
  const uint64_t loaded = LoadedBytes();
  if (offset < loaded) {
    const uint64_t count = std::min(kChunkBytes, loaded - offset);
    if (ReadBytes(file, offset, count) != ReadSource(offset, count)) {
      fs::resize_file(file, offset);
    } else if (offset + count < loaded) {
      return offset + count;
    }
  }
  UnpackIfComplete();
  return totalBytes_;
}

void Cache::RestoreFiles() const {
  const fs::path folder = AppFolder();
  const fs::path cacheFile = File();
  MakeFolders(folder);
  for (const Entry& entry : entries_) {
    const fs::path file = folder / entry.name;
    if (!fs::exists(file) || fs::last_write_time(file) < fs::last_write_time(cacheFile))
      Unpack(entry);
  }
}

void Cache::Delete() {
  fs::remove(File());
  folders_.files.NoteRemoved(app_.fileName);
  const fs::path folder = AppFolder();
  for (const Entry& entry : entries_) {
    fs::remove(folder / entry.name);
  }
}

std::string Cache::ReadSource(uint64_t offset, uint64_t count) const {
  std::string bytes(count, '\0');
  const fs::path source = app_.Source();
  for (const Entry& entry : entries_) {
    const uint64_t begin = std::max(offset, entry.offset);
    const uint64_t end = std::min(offset + count, entry.offset + entry.size);
    if (begin >= end) continue;
    const std::string part = ReadBytes(source / entry.name, begin - entry.offset, end - begin);
    Require(part.size() == end - begin, EngineCode::kContentServersBusy,
            "The catalogue's files are changing.");
    bytes.replace(begin - offset, part.size(), part);
  }
  return bytes;
}

bool Cache::ImportFile(const Entry& entry, const fs::path& file) {
  std::error_code missing;
  if (fs::file_size(file, missing) != entry.size) return false;
  for (uint64_t done = 0; done < entry.size; done += kChunkBytes) {
    const uint64_t count = std::min(kChunkBytes, entry.size - done);
    const std::string bytes = ReadBytes(file, done, count);
    if (bytes != ReadSource(entry.offset + done, count)) return false;
    AppendBytes(File(), bytes);
  }
  return true;
}

void Cache::UnpackIfComplete() const {
  if (!IsComplete()) return;
  for (const Entry& entry : entries_) {
    Unpack(entry);
  }
}

void Cache::Unpack(const Entry& entry) const {
  const fs::path target = AppFolder() / entry.name;
  const fs::path file = File();
  os::FileDraft draft(target);
  for (uint64_t done = 0; done < entry.size; done += kChunkBytes) {
    draft.Append(ReadBytes(file, entry.offset + done, std::min(kChunkBytes, entry.size - done)));
  }
  const bool program = (entry.permissions & fs::perms::owner_exec) != fs::perms::none;
  if (!draft.Commit(program ? os::FileMode::kOwnerProgram : os::FileMode::kOwnerOnly))
    ThrowOsFailure("Cannot unpack", target);
}

}  // namespace engine
