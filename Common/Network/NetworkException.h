#pragma once

#include <string_view>

#include "Common/Inc/ErrorCodeException.h"

namespace common {

// "Unknown socket error" for a code that has no text.
std::string_view GetWinSockErrorText(int code);

// A failed socket call. It takes the thread's last socket error, so make it right after the call.
class CNetworkException
    : public Cloneable<CNetworkException, CErrorCodeException, TypeCheck::kExact> {
 public:
  explicit CNetworkException(const std::string& message);
};

class CConnectException
    : public Cloneable<CConnectException, CNetworkException, TypeCheck::kExact> {
 public:
  using Cloneable::Cloneable;
};

class CSendException : public Cloneable<CSendException, CNetworkException, TypeCheck::kExact> {
 public:
  CSendException() : Cloneable("Send Failure") {}
};

class CConnResetException
    : public Cloneable<CConnResetException, CNetworkException, TypeCheck::kExact> {
 public:
  CConnResetException() : Cloneable("Connection Reset") {}
};

class CRecvException : public Cloneable<CRecvException, CNetworkException, TypeCheck::kExact> {
 public:
  CRecvException() : Cloneable("Receive Failure") {}
};

class CPeerGracefullyClosedConnectionCommException
    : public Cloneable<CPeerGracefullyClosedConnectionCommException, CNetworkException,
                       TypeCheck::kExact> {
 public:
  CPeerGracefullyClosedConnectionCommException() : Cloneable("Connection Closed by Peer") {}
};

// The caller's ICommandStatusControl asked to stop.
class CSocketCommandAbortedByCallerException
    : public Cloneable<CSocketCommandAbortedByCallerException, CRuntimeError, TypeCheck::kExact> {
 public:
  using Cloneable::Cloneable;
};

}  // namespace common
