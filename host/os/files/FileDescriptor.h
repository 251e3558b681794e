#pragma once

#include <string_view>
#include <utility>

namespace os {

// Owns an open file or socket.
class FileDescriptor {
 public:
  FileDescriptor() = default;
  explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
  FileDescriptor(FileDescriptor&& other) noexcept
      : descriptor_(std::exchange(other.descriptor_, kNone)) {}
  FileDescriptor& operator=(FileDescriptor other) noexcept {
    std::swap(descriptor_, other.descriptor_);
    return *this;
  }
  ~FileDescriptor();

  explicit operator bool() const { return descriptor_ != kNone; }
  int Get() const { return descriptor_; }

  // Goes on after a short or interrupted write. A failure leaves its reason in errno.
  bool WriteAll(std::string_view bytes) const;

 private:
  static constexpr int kNone = -1;

  int descriptor_ = kNone;
};

}  // namespace os
