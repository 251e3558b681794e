#pragma once

#include <new>

namespace common {

// Throws a std::bad_alloc that says "bad allocation".
[[noreturn]] void OutOfMemoryHandler();

// Makes that the handler of failed allocations for the life of this object.
class ScopedOutOfMemoryHandler {
 public:
  ScopedOutOfMemoryHandler() : previous_(std::set_new_handler(OutOfMemoryHandler)) {}
  ~ScopedOutOfMemoryHandler() { std::set_new_handler(previous_); }
  ScopedOutOfMemoryHandler(const ScopedOutOfMemoryHandler&) = delete;
  ScopedOutOfMemoryHandler& operator=(const ScopedOutOfMemoryHandler&) = delete;

 private:
  std::new_handler previous_;
};

}  // namespace common
