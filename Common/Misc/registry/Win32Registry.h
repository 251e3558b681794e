#pragma once

#include <chrono>

#include "Common/Misc/registry/IRegistry.h"

namespace common {

// One root of the store that the whole client shares.
class CWin32Registry : public IRegistry {
 public:
  static constexpr std::chrono::milliseconds kDefaultPatience{5000};

  // `patience` is how long a request waits for a key that is in use.
  explicit CWin32Registry(std::string rootName,
                          std::chrono::milliseconds patience = kDefaultPatience);

  // IRegistry:
  KeyHandle CreateKey(const std::string& path, bool failIfExists) override;
  KeyHandle OpenKey(const std::string& path) override;
  bool KeyExists(const std::string& path) override { return root_->SubKeyExists(path); }
  void DeleteKey(const std::string& path) override { root_->DeleteSubKey(path); }
  void DeleteKeyTree(const std::string& path) override { root_->DeleteSubKeyTree(path); }

 private:
  const KeyHandle root_;
};

class CWin32CurrentUserRegistry : public CWin32Registry {
 public:
  CWin32CurrentUserRegistry() : CWin32Registry("HKEY_CURRENT_USER") {}
};

class CWin32LocalMachineRegistry : public CWin32Registry {
 public:
  CWin32LocalMachineRegistry() : CWin32Registry("HKEY_LOCAL_MACHINE") {}
};

// The process-wide instances of these two.
ThreadSafeCountedPtr<IRegistry> GetCurrentUserRegistry();
ThreadSafeCountedPtr<IRegistry> GetLocalMachineRegistry();

}  // namespace common
