#include "Common/Inc/ExceptionHolder.h"

namespace common {

CExceptionHolder& CExceptionHolder::operator=(const CExceptionHolder& other) {
  if (this != &other) exception_ = other.exception_ ? other.exception_->Clone() : nullptr;
  return *this;
}

void CExceptionHolder::Store(const ICloneableException& exception) noexcept {
  try {
    exception_ = exception.Clone();
  } catch (...) {
    // The caller is handling a failure already; a second one would hide it.
  }
}

void CExceptionHolder::Rethrow() const {
  if (exception_) exception_->Throw();
}

}  // namespace common
