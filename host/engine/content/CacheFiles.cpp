#include "host/engine/content/CacheFiles.h"

#include "host/os/files/OpenFolder.h"

namespace engine {

void CacheFiles::List() {
  const std::lock_guard lock(mutex_);
  ListLocked();
}

bool CacheFiles::MayExist(std::string_view name) const {
  const std::lock_guard lock(mutex_);
  if (!listed_) ListLocked();
  return !listed_ || names_.contains(name);
}

void CacheFiles::NoteMade(std::string_view name) {
  const std::lock_guard lock(mutex_);
  names_.emplace(name);
}

void CacheFiles::NoteRemoved(std::string_view name) {
  const std::lock_guard lock(mutex_);
  if (!listed_) return;
  if (const auto found = names_.find(name); found != names_.end()) names_.erase(found);
}

void CacheFiles::ListLocked() const {
  names_.clear();
  listed_ = true;
  const std::optional<os::OpenFolder> folder = os::OpenFolder::Open(folder_);
  // A folder that cannot be read may hold anything, and is read again when next asked.
  if (!folder) {
    listed_ = false;
    return;
  }
  for (os::OpenFolder::Entry& entry : folder->List()) {
    if (!entry.name.ends_with(kExtension)) continue;
    entry.name.resize(entry.name.size() - kExtension.size());
    names_.insert(std::move(entry.name));
  }
}

}  // namespace engine
