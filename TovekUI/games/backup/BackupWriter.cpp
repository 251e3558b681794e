#include "TovekUI/games/backup/BackupWriter.h"

#include <algorithm>

#include "Interfaces/filesystem/IFileSystem.h"
#include "TovekUI/document/TovekDoc.h"
#include "TovekUI/games/backup/ChunkRecord.h"
#include "TovekUI/games/backup/PackFile.h"
#include "TovekUI/shared/RegistryValue.h"
#include "host/os/files/FileCopy.h"
#include "host/os/files/Paths.h"
#include "host/os/store/Registry.h"
#include "host/os/system/Hardware.h"
#include "host/os/system/LastError.h"
#include "skarl2/controls/core/Panel.h"

namespace {

using os::OpenFile;
using skarl2::GetFileSystem;
using skarl2::GetSkarl;

constexpr std::int64_t kChunkSize = kBytesPerMegabyte;
// Chunks being compressed at once; each one holds its chunk and its record.
constexpr unsigned kMostChunksInFlight = 4;

constexpr char kRestoreProgram[] = "tovek/cached/tovekbackup.exe";
constexpr char kRestoreProgramEntry[] = "tovekbackup_internal.exe";
constexpr char kManifest[] = "backupinfo.txt";
constexpr char kUnfinishedFolder[] = "UnfinishedBackupFolder";  // Until its disks are named.
constexpr char kTemporaryDisks[] = "~backuptemp_disk*.tmp";

constexpr std::string_view kCannotRead = "#Tovek_BackupFailed_Read";
constexpr std::string_view kCannotWrite = "#Tovek_BackupFailed_Write";
constexpr std::string_view kCannotStore = "#Tovek_BackupFailed_Store";
constexpr std::string_view kCannotRename = "#Tovek_BackupFailed_Rename";
constexpr std::string_view kBadRestoreProgram = "#Tovek_BackupFailed_Program";

float Fraction(std::int64_t part, std::int64_t whole) {
  return part < whole ? static_cast<float>(part) / static_cast<float>(whole) : 1;
}

}  // namespace

CBackupWriter::CBackupWriter(BackupPlan plan)
    : plan_(std::move(plan)),
      chunksInFlight_(std::clamp(static_cast<unsigned>(os::CountUsableProcessors()), 1u,
                                 kMostChunksInFlight)) {}

CBackupWriter::~CBackupWriter() {
  if (finished_) return;
  Pack_AbortAppendingFile();
  std::error_code ignored;
  for (const std::filesystem::path& disk : disks_)
    std::filesystem::remove(disk, ignored);
  ClientValue(kUnfinishedFolder).SetString("");
}

// Before the runtime is up, so by way of the registry itself.
void CBackupWriter::RemoveLeftovers() {
  std::error_code ignored;
  std::filesystem::remove(kManifest, ignored);  // In the current folder, where it was written.
  const std::string value = ClientValue(kUnfinishedFolder).GetPath();
  const std::string folder = os::registry::GetString(value).value_or("");
  if (folder.empty()) return;
  for (const std::filesystem::directory_entry& disk : os::FindFiles(kTemporaryDisks, folder))
    std::filesystem::remove(disk.path(), ignored);
  os::registry::SetString(value, "");
}

void CBackupWriter::Start() {
  ClientValue(kUnfinishedFolder).SetString(plan_.folder);
  ListCaches();
  WriteRestoreProgram();
  WriteManifest();
  BeginCacheOrFinish();
}

void CBackupWriter::ListCaches() {
  for (const int cacheId : plan_.cacheIds) {
    const CAppRecord* record = GetTovekDoc().FindAppRecord(cacheId);
    if (!record) {
      GetSkarl()->ErrorPrintf("Invalid cache id (file id %i)\n", cacheId);
      throw BackupFailure{kCannotRead, std::to_string(cacheId)};
    }
    Cache cache{record->GetCacheFileName().str() + ".tvc",
                os::ResolvePath(record->GetCacheFilePath())};
    const std::optional<OpenFile> file = OpenFile::Open(cache.path, OpenFile::Mode::kRead);
    if (!file) throw BackupFailure{kCannotRead, cache.name};
    cache.size = file->GetSize();
    caches_.push_back(std::move(cache));
  }
}

void CBackupWriter::WriteRestoreProgram() {
  const std::optional<std::string> program = GetFileSystem()->ReadFile(kRestoreProgram);
  if (!program) throw BackupFailure{kBadRestoreProgram, kRestoreProgram};
  std::optional<OpenFile> disk = OpenFile::Open(AddDisk(), OpenFile::Mode::kCreate);
  CheckWritten(disk && disk->Write(0, *program));
  if (!Pack_Check(disks_.back())) throw BackupFailure{kBadRestoreProgram, kRestoreProgram};

  BeginEntry(kRestoreProgramEntry);
  CheckWritten(Pack_AppendBytes(*program) && Pack_FinishAppendingFile());
}

void CBackupWriter::WriteManifest() {
  skarl2::KeyValues manifest("Backup");
  for (const int appId : plan_.appIds) {
    if (const CGameInfo* game = GetTovekDoc().FindGame(appId))
      manifest.SetString("apps/" + std::to_string(appId), game->GetName());
  }
  for (const Cache& cache : caches_)
    manifest.SetString("files/" + cache.name, std::to_string(cache.size));
  manifest.SetInt("totalsize", plan_.totalSize);

  // "PLATFORM" is the current folder.
  if (!manifest.SaveToFile(*GetFileSystem(), kManifest, "PLATFORM"))
    throw BackupFailure{kCannotWrite, kManifest};
  const bool appended = Pack_AppendFile(disks_.back(), kManifest);
  GetFileSystem()->RemoveFile(kManifest, "PLATFORM");
  CheckWritten(appended);
}

void CBackupWriter::BeginCacheOrFinish() {
  pending_.clear();
  cacheFile_.reset();
  cacheBytesDone_ = 0;
  cacheBytesStarted_ = 0;
  if (currentCache_ == caches_.size()) return GiveFinalNames();

  const Cache& cache = caches_[currentCache_];
  cacheFile_ = OpenFile::Open(cache.path, OpenFile::Mode::kRead);
  // The manifest has promised a size.
  if (!cacheFile_ || cacheFile_->GetSize() != cache.size)
    throw BackupFailure{kCannotRead, cache.name};
  BeginEntry(cache.name);
}

void CBackupWriter::StartChunks() {
  const Cache& cache = caches_[currentCache_];
  while (pending_.size() < chunksInFlight_ && cacheBytesStarted_ < cache.size) {
    const std::int64_t size = std::min(cache.size - cacheBytesStarted_, kChunkSize);
    pending_.push_back({size, std::async(std::launch::async, [&file = *cacheFile_,
                                                              offset = cacheBytesStarted_, size] {
                          const std::optional<std::string> chunk = file.Read(offset, size);
                          return chunk ? Made{true, MakeChunkRecord(*chunk)} : Made{};
                        })});
    cacheBytesStarted_ += size;
  }
}

void CBackupWriter::WriteChunk() {
  const Cache& cache = caches_[currentCache_];
  StartChunks();
  if (!pending_.empty()) {
    const std::int64_t size = pending_.front().size;
    const Made made = pending_.front().made.get();
    pending_.pop_front();
    if (!made.read) throw BackupFailure{kCannotRead, cache.name};
    if (!made.record) throw BackupFailure{kCannotStore, cache.name};
    CheckWritten(Pack_AppendBytes(*made.record));
    cacheBytesDone_ += size;
    totalBytesDone_ += size;
  }

  if (cacheBytesDone_ == cache.size) {
    CheckWritten(Pack_FinishAppendingFile());
    ++currentCache_;
    BeginCacheOrFinish();
  } else if (Pack_GetSizeMB() >= plan_.diskSize - 1) {
    BeginNextDisk();
  }
}

void CBackupWriter::BeginNextDisk() {
  CheckWritten(Pack_FinishAppendingFile());
  CheckWritten(Pack_Create(AddDisk()));
  BeginEntry(GetCacheName());
}

void CBackupWriter::BeginEntry(const std::string& name) {
  if (name.size() > kPackMaxNameLength) {
    GetSkarl()->ErrorPrintf("Filename too long (%s)\n", name.c_str());
    throw BackupFailure{kCannotStore, name};
  }
  const bool started = Pack_StartAppendingFile(disks_.back(), name);
  if (!started) {
    GetSkarl()->ErrorPrintf("Pack_StartAppendingFile failed (%s, %s) %i\n", disks_.back().c_str(),
                            name.c_str(), static_cast<int>(os::GetLastError()));
  }
  CheckWritten(started);
}

void CBackupWriter::GiveFinalNames() {
  int number = 0;
  for (std::filesystem::path& disk : disks_) {
    const std::filesystem::path path = plan_.GetFinalPath(++number, std::ssize(disks_));
    if (!os::RenameToNewName(disk, path)) throw BackupFailure{kCannotRename, path.filename()};
    disk = path;
  }
  finished_ = true;
  ClientValue(kUnfinishedFolder).SetString("");
}

const std::filesystem::path& CBackupWriter::AddDisk() {
  return disks_.emplace_back(plan_.GetTemporaryPath(std::ssize(disks_) + 1));
}

void CBackupWriter::CheckWritten(bool written) const {
  if (!written) throw BackupFailure{kCannotWrite, plan_.archiveName};
}

float CBackupWriter::GetCacheProgress() const {
  return Fraction(cacheBytesDone_, caches_[currentCache_].size);
}

float CBackupWriter::GetTotalProgress() const {
  return Fraction(totalBytesDone_, plan_.totalSize * kBytesPerMegabyte);
}
