#pragma once

// The calling thread's last socket error, as a WinSock number.
namespace os {

// The errors that callers tell apart.
enum SocketError : int {
  kSocketWouldBlock = 10035,
  kSocketConnectionReset = 10054,
  kSocketTimedOut = 10060,
  kSocketConnectionRefused = 10061,
  kSocketHostNotFound = 11001,
  kSocketNoHostData = 11004,
};

int LastSocketError();
void SetLastSocketError(int error);

int SocketErrorFromErrno(int number);

}  // namespace os
