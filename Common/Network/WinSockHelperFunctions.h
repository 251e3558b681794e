#pragma once

#include <chrono>
#include <optional>

#include "Common/Network/ICommandStatusControl.h"
#include "Common/Network/IPAddrPort.h"
#include "Common/Network/WSABUFWrapper.h"
#include "host/os/network/Socket.h"

// Moves a CWSABUFWrapper over a TCP connection. Failures throw the exceptions of
// NetworkException.h. Whatever is done with a socket fails once its time limit has run out.
namespace common {

using TimeLimit = std::optional<std::chrono::milliseconds>;

// Whether the thread's last socket call failed only because it would have had to wait.
bool WouldBlock();

// The blocking forms.
os::Socket ConnectToIPAddrPort(const IPAddrPort& peer, TimeLimit limit = {});
os::Socket ConnectToIPAddrPortText(const std::string& peer, std::uint16_t defaultPort);
void DoBlockingSend(os::Socket& socket, CWSABUFWrapper& buffer);
void DoBlockingReceive(os::Socket& socket, CWSABUFWrapper& buffer);
void DoBlockingConnectionShutdown(os::Socket& socket, CWSABUFWrapper& buffer);

// The forms for a non-blocking socket. Polling and draining are true when finished; sending and
// receiving are false when aborted.
os::Socket StartNonBlockingConnect(const IPAddrPort& peer, TimeLimit limit = {});
os::Socket StartNonBlockingConnectText(const std::string& peer, std::uint16_t defaultPort);
bool PollNonBlockingConnect(os::Socket& socket);
bool DoNonBlockingSend(os::Socket& socket, CWSABUFWrapper& buffer, ICommandStatusControl& control);
bool DoNonBlockingReceive(os::Socket& socket, CWSABUFWrapper& buffer,
                          ICommandStatusControl& control);
void StartConnectionShutdown(os::Socket& socket);
bool DrainAfterShutdown(os::Socket& socket, CWSABUFWrapper& buffer);

// The blocking forms when `control` is null. Otherwise these poll, and an abort throws
// CSocketCommandAbortedByCallerException.
os::Socket DoCallerAbortableConnect(const IPAddrPort& peer, ICommandStatusControl* control,
                                    TimeLimit limit = {});
void DoCallerAbortableSend(os::Socket& socket, CWSABUFWrapper& buffer,
                           ICommandStatusControl* control);
void DoCallerAbortableReceive(os::Socket& socket, CWSABUFWrapper& buffer,
                              ICommandStatusControl* control);
void DoCallerAbortableConnectionShutdown(os::Socket& socket, CWSABUFWrapper& buffer,
                                         ICommandStatusControl* control);

// Sends the single byte 1; false when aborted.
bool SendAcceptByte(os::Socket& socket, CWSABUFWrapper& buffer, ICommandStatusControl* control);

}  // namespace common
