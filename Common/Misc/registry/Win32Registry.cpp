#include "Common/Misc/registry/Win32Registry.h"

#include "Common/Misc/registry/Win32Key.h"

namespace common {

CWin32Registry::CWin32Registry(std::string rootName, std::chrono::milliseconds patience)
    : IRegistry(std::make_unique<CWin32Key>(
          std::make_shared<CKeyNode>(std::move(rootName), patience), CWin32Key::Use::kShared)) {}

ThreadSafeCountedPtr<IRegistry> GetCurrentUserRegistry() {
  static const ThreadSafeCountedPtr<IRegistry> registry =
      std::make_unique<CWin32Registry>("HKEY_CURRENT_USER");
  return registry;
}

ThreadSafeCountedPtr<IRegistry> GetLocalMachineRegistry() {
  static const ThreadSafeCountedPtr<IRegistry> registry =
      std::make_unique<CWin32Registry>("HKEY_LOCAL_MACHINE");
  return registry;
}

}  // namespace common
