#include "Common/Misc/registry/Win32Registry.h"

#include "Common/Misc/registry/PublicKey.h"

namespace common {

CWin32Registry::CWin32Registry(std::string rootName, std::chrono::milliseconds patience)
    : root_(std::make_unique<CWin32Key::CPublicKey>(
          std::make_shared<CWin32Key>(std::move(rootName), patience),
          CWin32Key::CPublicKey::Use::kShared)) {}

KeyHandle CWin32Registry::CreateKey(const std::string& path, bool failIfExists) {
  return root_->CreateSubKey(path, failIfExists);
}

KeyHandle CWin32Registry::OpenKey(const std::string& path) {
  return path.empty() ? root_ : root_->OpenSubKey(path);
}

ThreadSafeCountedPtr<IRegistry> GetCurrentUserRegistry() {
  static const ThreadSafeCountedPtr<IRegistry> registry =
      std::make_unique<CWin32CurrentUserRegistry>();
  return registry;
}

ThreadSafeCountedPtr<IRegistry> GetLocalMachineRegistry() {
  static const ThreadSafeCountedPtr<IRegistry> registry =
      std::make_unique<CWin32LocalMachineRegistry>();
  return registry;
}

}  // namespace common
