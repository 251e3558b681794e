#pragma once

#include <mutex>
#include <string_view>
#include <vector>

namespace common {

// Hears of every failed check, on the thread where it failed.
class IAssertObserver {
 public:
  virtual ~IAssertObserver() = default;

  // A name or an expression that is not known is "?". Must not add or remove observers.
  virtual void OnAssert(std::string_view kind, std::string_view name, std::string_view expression,
                        std::string_view file, int line) = 0;
};

// Writes a dump for a failed check and tells the observers, which it does not own.
class CAssertDispatcher {
 public:
  void AddObserver(IAssertObserver* observer);
  void RemoveObserver(IAssertObserver* observer);

  void NotifyAssertObservers(std::string_view kind, std::string_view name,
                             std::string_view expression, std::string_view file, int line);

 private:
  std::recursive_mutex lock_;  // An observer's own checks may fail.
  std::vector<IAssertObserver*> observers_;
};

// The process's dispatcher, which is never destroyed.
CAssertDispatcher& GetAssertDispatcher();

}  // namespace common
