#include "host/os/network/SocketError.h"

#include <algorithm>
#include <array>
#include <cerrno>

namespace os {
namespace {

// WinSock adds this to the low errno values, which are the same here.
constexpr int kWinSockBase = 10000;
constexpr std::array kSameAsErrno = {EINTR, EBADF, EACCES, EFAULT, EINVAL, EMFILE};

// In WinSock's order, with consecutive numbers from kSocketWouldBlock on.
constexpr int kNoErrno = -1;
constexpr std::array kConsecutive = {
    EWOULDBLOCK,  EINPROGRESS, EALREADY,        ENOTSOCK,        EDESTADDRREQ, EMSGSIZE,
    EPROTOTYPE,   ENOPROTOOPT, EPROTONOSUPPORT, ESOCKTNOSUPPORT, EOPNOTSUPP,   EPFNOSUPPORT,
    EAFNOSUPPORT, EADDRINUSE,  EADDRNOTAVAIL,   ENETDOWN,        ENETUNREACH,  ENETRESET,
    ECONNABORTED, ECONNRESET,  ENOBUFS,         EISCONN,         ENOTCONN,     ESHUTDOWN,
    ETOOMANYREFS, ETIMEDOUT,   ECONNREFUSED,    ELOOP,           ENAMETOOLONG, EHOSTDOWN,
    EHOSTUNREACH, ENOTEMPTY,   kNoErrno,        EUSERS,          EDQUOT,       ESTALE,
    EREMOTE};

thread_local int lastError = 0;

// The nearest error that WinSock knows.
int WithCounterpart(int number) {
  switch (number) {
    case EINPROGRESS:
      return EWOULDBLOCK;
    case EPIPE:
      return ECONNRESET;
    case EPERM:
      return EACCES;
    case ENFILE:
      return EMFILE;
    case ENOMEM:
      return ENOBUFS;
    default:
      return number;
  }
}

}  // namespace

int LastSocketError() {
  return lastError;
}

void SetLastSocketError(int error) {
  lastError = error;
}

int SocketErrorFromErrno(int number) {
  number = WithCounterpart(number);
  if (const auto found = std::ranges::find(kConsecutive, number); found != kConsecutive.end()) {
    return kSocketWouldBlock + static_cast<int>(found - kConsecutive.begin());
  }
  return kWinSockBase + (std::ranges::count(kSameAsErrno, number) > 0 ? number : EINVAL);
}

}  // namespace os
