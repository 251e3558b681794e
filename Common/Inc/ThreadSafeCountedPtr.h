#pragma once

#include <concepts>
#include <memory>
#include <utility>

#include "Common/Inc/Assert.h"

namespace common {

// A shared owning pointer whose copies may be made and released on any thread. Reaching through an
// empty one raises a check and throws.
template <typename T>
class ThreadSafeCountedPtr {
 public:
  ThreadSafeCountedPtr() = default;

  template <std::derived_from<T> U>
  ThreadSafeCountedPtr(std::unique_ptr<U> object) : object_(std::move(object)) {}

  template <std::derived_from<T> U>
  ThreadSafeCountedPtr(const ThreadSafeCountedPtr<U>& other) : object_(other.object_) {}

  T* get() const { return object_.get(); }
  explicit operator bool() const { return object_ != nullptr; }
  T* operator->() const { return &**this; }

  T& operator*() const {
    RequirePreCondition(object_ != nullptr, "Non-null m_pOwnedObj", "m_pOwnedObj");
    return *object_;
  }

  void reset(std::unique_ptr<T> object = nullptr) { object_ = std::move(object); }
  void swap(ThreadSafeCountedPtr& other) noexcept { object_.swap(other.object_); }

 private:
  template <typename U>
  friend class ThreadSafeCountedPtr;

  std::shared_ptr<T> object_;
};

}  // namespace common
