/*
 * Implements message storage, the exact-type check and printf-style construction for the
 * exceptions. Cloneable runs the check before it copies or throws an object, so that a subclass
 * without its own Clone and Throw is reported.
 */
#include "Common/Inc/Exceptions.h"

#include <cxxabi.h>

#include <array>
#include <cstdlib>
#include <source_location>

#include "Common/Inc/Assert.h"
#include "Common/Inc/SafeString.h"

namespace common {
namespace {

constexpr std::size_t kMaxFormattedSize = 2048;

// The name of a class as it is written in the code, without its namespace.
std::string ClassName(const std::type_info& type) {
  // The demangler allocates with malloc, so the name must be released with free.
  const std::unique_ptr<char, decltype(&std::free)> readable(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
  const std::string name = readable ? readable.get() : type.name();
  // Without a colon, rfind gives npos, and adding 1 wraps to 0, which keeps the whole name.
  return name.substr(name.rfind(':') + 1);
}

}  // namespace

ICloneableException::ICloneableException(const char* message, MessageStorage storage) {
  if (storage == MessageStorage::kLiteral) {
    // Only the pointer is kept, so the text must outlive the exception and its copies.
    literalMessage_ = message;
  } else {
    message_ = message;
  }
}

const char* ICloneableException::what() const noexcept {
  return literalMessage_ ? literalMessage_ : message_.c_str();
}

void CheckExactType(const std::type_info& actual, const std::type_info& expected) {
  if (actual == expected) return;
  CheckPreCondition(false, actual.name(), "typeid(*this) == typeid(" + ClassName(expected) + ")");
}

CRuntimeError CRuntimeError::Format(const char* format, ...) {
  std::array<char, kMaxFormattedSize> message{};
  va_list arguments;
  va_start(arguments, format);
  SafeVsnprintf(message, format, arguments);
  va_end(arguments);
  return CRuntimeError(message.data());
}

}  // namespace common
