/*
 * Reads, replaces and appends to whole files through raw descriptors, with `Checked` turning a
 * failed call's errno into the last error. A replacement goes through a `FileDraft`: the
 * constructor makes a temporary file, `Append` fills it, and `Commit` renames it over the target.
 * A failure at any of these steps sticks, so callers may test only the last result. A draft name
 * that is not empty marks a file that the destructor still has to remove.
 */
#include "host/os/files/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "host/os/files/Paths.h"
#include "host/os/files/Tidying.h"
#include "host/os/system/LastError.h"

namespace os {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kReadSize = 16 * 1024;

// Reads errno only on failure, so nothing that may change errno should run between the failed call
// and this one.
bool Checked(bool succeeded) {
  if (!succeeded) SetLastErrorFromErrno(errno);
  return succeeded;
}

void MakeFoldersOf(const fs::path& file) {
  if (file.has_parent_path()) MakeFolders(file.parent_path());  // Opening the file tells.
}

}  // namespace

std::optional<std::string> ReadFile(const fs::path& file) {
  const FileDescriptor input(open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (!Checked(static_cast<bool>(input))) return std::nullopt;
  std::string content;
  std::array<char, kReadSize> block;
  // Zero is the end of the file and ends the loop; -1 counts as true, so it enters the body and
  // fails the check there.
  while (const ssize_t count = TEMP_FAILURE_RETRY(read(input.Get(), block.data(), block.size()))) {
    if (!Checked(count > 0)) return std::nullopt;
    content.append(block.data(), count);
  }
  return content;
}

bool ReplaceFile(const fs::path& file, std::string_view content, FileMode mode) {
  FileDraft draft(file);
  return draft.Append(content) && draft.Commit(mode);
}

FileDraft::FileDraft(fs::path file) : file_(std::move(file)) {
  MakeFoldersOf(file_);
  // The draft lies in the target's own folder because a rename cannot cross file systems.
  draft_ = DraftTemplate(file_.parent_path());
  // `mkostemp` writes the name that it chose over the X's, so `draft_` then holds the real path.
  output_ = FileDescriptor(mkostemp(draft_.data(), O_CLOEXEC));
  failed_ = !Checked(static_cast<bool>(output_));
  // Nothing was made, so the destructor must not unlink the bare template.
  if (failed_) draft_.clear();
}

FileDraft::~FileDraft() {
  if (!draft_.empty()) unlink(draft_.c_str());
}

bool FileDraft::Append(std::string_view content) {
  failed_ = failed_ || !Checked(output_.WriteAll(content));
  return !failed_;
}

bool FileDraft::Commit(FileMode mode) {
  // The order matters: mode and content are settled before the rename shows the file under its
  // real name, and the first step that fails stops the rest.
  failed_ =
      failed_ || !Checked(fchmod(output_.Get(), static_cast<mode_t>(mode)) == 0 &&
                          fsync(output_.Get()) == 0 && rename(draft_.c_str(), file_.c_str()) == 0);
  if (!failed_) draft_.clear();
  return !failed_;
}

bool MakeFolders(const fs::path& folder) {
  std::error_code ignored;
  if (folder.empty() || fs::is_directory(folder, ignored)) return true;
  const fs::path parent = folder.parent_path();
  // Climbs until a folder exists: with only "/a" there, "/a/b/c" makes "/a/b" first. The root is
  // its own parent, which ends the climb.
  if (parent != folder && !MakeFolders(parent)) return false;
  if (mkdir(folder.c_str(), S_IRWXU) == 0) return true;
  const int failure = errno;  // Another process may have made it meanwhile.
  if (failure == EEXIST && fs::is_directory(folder, ignored)) return true;
  SetLastErrorFromErrno(failure);
  return false;
}

bool AppendToFile(const fs::path& file, std::string_view content) {
  MakeFoldersOf(file);
  const FileDescriptor output(open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC,
                                   static_cast<mode_t>(FileMode::kOwnerOnly)));
  return Checked(output && output.WriteAll(content));
}

DiskSpace GetDiskSpace(std::string_view path) {
  std::error_code error;
  fs::path place = fs::absolute(ResolvePath(path.empty() ? "." : path), error);
  // Climbs to the nearest ancestor that exists, so "/data/new/x" is measured at "/data" when "new"
  // is missing.
  while (!fs::exists(place, error) && place.has_relative_path())
    place = place.parent_path();
  const fs::space_info space = fs::space(place, error);
  return error ? DiskSpace{} : DiskSpace{space.available, space.capacity};
}

}  // namespace os
