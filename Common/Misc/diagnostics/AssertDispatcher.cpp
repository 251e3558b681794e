#include "Common/Misc/diagnostics/AssertDispatcher.h"

#include <algorithm>

#include "Common/Misc/diagnostics/Win32MiniDump.h"

namespace common {

void CAssertDispatcher::AddObserver(IAssertObserver* observer) {
  const std::scoped_lock lock(lock_);
  if (observer && std::ranges::count(observers_, observer) == 0) observers_.push_back(observer);
}

void CAssertDispatcher::RemoveObserver(IAssertObserver* observer) {
  const std::scoped_lock lock(lock_);
  std::erase(observers_, observer);
}

void CAssertDispatcher::NotifyAssertObservers(std::string_view kind, std::string_view name,
                                              std::string_view expression, std::string_view file,
                                              int line) {
  GetMiniDumpWriter().WriteMiniDumpOfCurrentState();
  const std::scoped_lock lock(lock_);
  for (IAssertObserver* observer : observers_) {
    try {
      observer->OnAssert(kind, name, expression, file, line);
    } catch (...) {
      // The other observers and the user must still hear of the check.
    }
  }
}

CAssertDispatcher& GetAssertDispatcher() {
  static auto& dispatcher = *new CAssertDispatcher;  // Checks may fail while the process exits.
  return dispatcher;
}

}  // namespace common
