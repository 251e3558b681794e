#pragma once

#include <utility>

namespace common {

// Runs a function when it leaves its scope, unless it was dismissed. An exception from the function
// is swallowed, since another may already be under way.
template <typename Function>
class [[nodiscard]] ScopeGuard {
 public:
  explicit ScopeGuard(Function function) : function_(std::move(function)) {}
  ScopeGuard(const ScopeGuard&) = delete;
  ScopeGuard& operator=(const ScopeGuard&) = delete;

  ~ScopeGuard() {
    try {
      if (!dismissed_) function_();
    } catch (...) {
    }
  }

  void Dismiss() { dismissed_ = true; }

 private:
  Function function_;
  bool dismissed_ = false;
};

}  // namespace common
