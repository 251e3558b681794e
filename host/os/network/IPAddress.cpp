#include "host/os/network/IPAddress.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <memory>

#include "host/os/network/SocketError.h"

namespace os {

std::optional<IPAddress> ParseDottedAddress(const std::string& text) {
  in_addr address{};
  if (inet_aton(text.c_str(), &address) == 0) return std::nullopt;
  return std::bit_cast<IPAddress>(address);
}

std::string FormatDottedAddress(const IPAddress& address) {
  std::array<char, INET_ADDRSTRLEN> text{};
  return inet_ntop(AF_INET, address.data(), text.data(), text.size());
}

std::optional<std::string> LocalHostName() {
  std::array<char, NI_MAXHOST> name{};
  if (gethostname(name.data(), name.size() - 1) == 0) return name.data();
  SetLastSocketError(SocketErrorFromErrno(errno));
  return std::nullopt;
}

std::vector<IPAddress> ResolveHostName(const std::string& name) {
  const addrinfo wanted{.ai_family = AF_INET, .ai_socktype = SOCK_STREAM};
  addrinfo* first = nullptr;
  if (const int error = getaddrinfo(name.c_str(), nullptr, &wanted, &first); error != 0) {
    SetLastSocketError(error == EAI_NODATA ? kSocketNoHostData : kSocketHostNotFound);
    return {};
  }
  const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> list(first, &freeaddrinfo);
  std::vector<IPAddress> addresses;
  for (const addrinfo* entry = first; entry; entry = entry->ai_next) {
    addresses.push_back(
        std::bit_cast<IPAddress>(reinterpret_cast<const sockaddr_in*>(entry->ai_addr)->sin_addr));
  }
  return addresses;
}

}  // namespace os
