#pragma once

#include <memory>

#include "Common/Inc/ICloneableException.h"

namespace common {

// Keeps a copy of a caught exception, to be thrown again later or on another thread.
class CExceptionHolder {
 public:
  CExceptionHolder() = default;
  CExceptionHolder(const CExceptionHolder& other) { *this = other; }
  CExceptionHolder& operator=(const CExceptionHolder& other);

  // Keeps what it held before when the exception cannot be copied.
  void Store(const ICloneableException& exception) noexcept;

  // Throws a copy of the held exception, if there is one.
  void Rethrow() const;

 private:
  std::unique_ptr<ICloneableException> exception_;
};

}  // namespace common
