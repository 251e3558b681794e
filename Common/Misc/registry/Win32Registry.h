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
};

ThreadSafeCountedPtr<IRegistry> GetCurrentUserRegistry();
ThreadSafeCountedPtr<IRegistry> GetLocalMachineRegistry();

}  // namespace common
