#pragma once

#include "Common/Inc/ICloneableException.h"

// The exceptions that are no more than a type and a message. Those named after a standard
// exception have its meaning.
namespace common {

class CRuntimeError : public Cloneable<CRuntimeError, ICloneableException> {
 public:
  using Cloneable::Cloneable;

  // An error with a printf-style message of at most 2047 bytes. No constructor takes a format.
  [[gnu::format(printf, 1, 2)]] static CRuntimeError Format(const char* format, ...);
};

class COverflowError : public Cloneable<COverflowError, CRuntimeError> {
 public:
  using Cloneable::Cloneable;
};

class CUnderflowError : public Cloneable<CUnderflowError, CRuntimeError> {
 public:
  using Cloneable::Cloneable;
};

class CRangeError : public Cloneable<CRangeError, CRuntimeError> {
 public:
  using Cloneable::Cloneable;
};

class CLogicError : public Cloneable<CLogicError, ICloneableException> {
 public:
  using Cloneable::Cloneable;
};

class CDomainError : public Cloneable<CDomainError, CLogicError> {
 public:
  using Cloneable::Cloneable;
};

class CInvalidArgument : public Cloneable<CInvalidArgument, CLogicError> {
 public:
  using Cloneable::Cloneable;
};

class CLengthError : public Cloneable<CLengthError, CLogicError> {
 public:
  using Cloneable::Cloneable;
};

class COutOfRange : public Cloneable<COutOfRange, CLogicError> {
 public:
  using Cloneable::Cloneable;
};

class CBadAlloc : public Cloneable<CBadAlloc, ICloneableException> {
 public:
  using Cloneable::Cloneable;
};

// A quote was never closed.
class CGetTokensException
    : public Cloneable<CGetTokensException, CRuntimeError, TypeCheck::kExact> {
 public:
  using Cloneable::Cloneable;
};

// Any failure of named arguments.
class CNamedArgsException
    : public Cloneable<CNamedArgsException, CRuntimeError, TypeCheck::kExact> {
 public:
  using Cloneable::Cloneable;
};

// A malformed pair, or a name defined twice.
class CNamedArgsInsertException
    : public Cloneable<CNamedArgsInsertException, CNamedArgsException, TypeCheck::kExact> {
 public:
  using Cloneable::Cloneable;
};

// A name was read that has no value.
class CNamedArgsUndefinedNameException
    : public Cloneable<CNamedArgsUndefinedNameException, CNamedArgsException, TypeCheck::kExact> {
 public:
  using Cloneable::Cloneable;
};

}  // namespace common
