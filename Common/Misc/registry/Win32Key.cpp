#include "Common/Misc/registry/Win32Key.h"

#include <algorithm>

#include "Common/Misc/registry/RegistryExceptions.h"
#include "host/os/store/Registry.h"
#include "host/os/system/LastError.h"

namespace common {
namespace {

[[noreturn]] void ThrowStoreError(std::uint32_t code, const std::string& message) {
  os::SetLastError(code);
  throw CWin32RegistryException(code, message);
}

[[noreturn]] void ThrowStepFailure(const std::string& verb, const std::string& key,
                                   const std::exception& cause) {
  throw CRegistryException("Failed to " + verb + " key " + key + "\nDetails: " + cause.what());
}

}  // namespace

bool CWin32Key::SubKeyExists(std::string_view path) const {
  return path.empty() || os::registry::KeyExists(PathOf(path));
}

std::shared_ptr<CWin32Key> CWin32Key::Walk(std::string_view path, Reach reach) {
  const std::size_t separator = path.find('\\');
  if (separator == path.npos) return Step(path, reach);
  return Step(path.substr(0, separator), reach == Reach::kOpen ? reach : Reach::kOpenOrCreate)
      ->Walk(path.substr(separator + 1), reach);
}

std::shared_ptr<CWin32Key> CWin32Key::Step(std::string_view name, Reach reach) try {
  constexpr char kFailure[] = "Failed to create key";
  const std::scoped_lock lock(childrenLock_);
  if (name.empty()) ThrowStoreError(os::kErrorInvalidParameter, kFailure);
  if (SubKeyExists(name)) {
    if (reach == Reach::kCreateNew) throw CRegistryException("subkey already exists");
  } else if (reach == Reach::kOpen) {
    ThrowStoreError(os::kErrorFileNotFound, kFailure);
  } else if (!os::registry::CreateKey(PathOf(name))) {
    ThrowStoreError(os::GetLastError(), kFailure);
  }
  auto& child = children_[std::string(name)];
  if (!child) child = std::make_shared<CWin32Key>(PathOf(name), patience_);
  return child;
} catch (const CRegistryException& cause) {
  ThrowStepFailure(reach == Reach::kOpen ? "open" : "create", Qualify(name), cause);
}

void CWin32Key::Delete(std::string_view path, Extent extent) {
  const std::size_t separator = path.rfind('\\');
  if (separator == path.npos) return DeleteChild(path, extent);
  Walk(path.substr(0, separator), Reach::kOpen)->DeleteChild(path.substr(separator + 1), extent);
}

void CWin32Key::DeleteChild(std::string_view name, Extent extent) try {
  const std::scoped_lock lock(childrenLock_);
  if (name.empty()) ThrowStoreError(os::kErrorInvalidParameter, "");
  if (const auto child = children_.find(name); child != children_.end()) {
    if (extent == Extent::kKeyAlone) {
      child->second->MarkInUse();
      child->second->Release();
    }
    if (child->second->IsInUseHereOrBelow()) {
      throw CRegistryException("key is open or has open subkeys");
    }
    children_.erase(child);
  }
  if (extent == Extent::kKeyAlone && !os::registry::GetSubKeyNames(PathOf(name)).empty()) {
    ThrowStoreError(os::kErrorAccessDenied, "");
  }
  if (!os::registry::DeleteKey(PathOf(name))) ThrowStoreError(os::GetLastError(), "");
} catch (const CRegistryException& cause) {
  ThrowStepFailure("delete", Qualify(name), cause);
}

void CWin32Key::MarkInUse() {
  std::unique_lock lock(useLock_);
  if (!released_.wait_for(lock, patience_, [this] { return !inUse_; })) {
    ThrowStoreError(os::kErrorBusy, "Unable to open sub key already in use");
  }
  inUse_ = true;
}

void CWin32Key::Release() {
  const std::scoped_lock lock(useLock_);
  inUse_ = false;
  released_.notify_one();
}

bool CWin32Key::IsInUseHereOrBelow() {
  if (const std::scoped_lock lock(useLock_); inUse_) return true;
  const std::scoped_lock lock(childrenLock_);
  return std::ranges::any_of(children_,
                             [](const auto& child) { return child.second->IsInUseHereOrBelow(); });
}

}  // namespace common
