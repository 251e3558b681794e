#pragma once

#include <exception>
#include <memory>
#include <string>
#include <typeinfo>

namespace common {

// Whether an exception copies its message or refers to text that outlives every copy of it.
enum class MessageStorage { kCopy, kLiteral };

// The root of the library's exceptions. A caught exception can be copied and thrown again with its
// dynamic type, which is how a failure crosses from one thread to another.
class ICloneableException : public std::exception {
 public:
  explicit ICloneableException(std::string message) : message_(std::move(message)) {}
  ICloneableException(const char* message, MessageStorage storage);

  virtual std::unique_ptr<ICloneableException> Clone() const = 0;
  [[noreturn]] virtual void Throw() const = 0;

  // std::exception:
  const char* what() const noexcept override;

 private:
  std::string message_;
  const char* literalMessage_ = nullptr;
};

// Raises a precondition check when the two types differ.
void CheckExactType(const std::type_info& actual, const std::type_info& expected);

enum class TypeCheck { kNone, kExact };

// Derives `Derived` from `Base` with the constructors of `Base` and a Clone and a Throw of its own.
// TypeCheck::kExact reports a further subclass that forgot to do the same, and would be sliced.
template <typename Derived, typename Base, TypeCheck kCheck = TypeCheck::kNone>
class Cloneable : public Base {
 public:
  using Base::Base;

  // ICloneableException:
  std::unique_ptr<ICloneableException> Clone() const override {
    return std::make_unique<Derived>(Self());
  }
  [[noreturn]] void Throw() const override { throw Self(); }

 private:
  const Derived& Self() const {
    if (kCheck == TypeCheck::kExact) CheckExactType(typeid(*this), typeid(Derived));
    return static_cast<const Derived&>(*this);
  }
};

}  // namespace common
