#pragma once

#include <filesystem>
#include <string_view>

#include "host/os/files/FileDescriptor.h"

namespace os {

// A lock that the user's processes share by name. It is released with this object or its process.
// Two objects of one name exclude each other, even in one process. Its file goes with the last
// object that has it open.
class NamedMutex {
 public:
  // Gives no ownership.
  explicit NamedMutex(std::string_view name);
  ~NamedMutex();
  NamedMutex(const NamedMutex&) = delete;
  NamedMutex& operator=(const NamedMutex&) = delete;

  bool IsOpen() const { return static_cast<bool>(file_); }

  // Never waits. True when this object holds the lock already.
  bool TryLock();
  void Unlock();

 private:
  void Open();
  bool IsStillNamed() const;

  std::filesystem::path path_;
  FileDescriptor file_;
  bool locked_ = false;
};

}  // namespace os
