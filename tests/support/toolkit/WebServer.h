#pragma once

#include <string>
#include <string_view>

#include "host/os/network/Socket.h"

namespace test {

// A web server on this machine that answers only when told to.
class WebServer {
 public:
  WebServer();

  // Such as "http://127.0.0.1:40000/".
  const std::string& GetAddress() const { return address_; }

  // Runs frames until the next request is there, and gives the path and query that it asked for.
  // Throws when none comes.
  std::string Answer(std::string_view content, std::string_view status = "200 OK");

 private:
  os::Socket socket_{os::Socket::Type::kStream};
  std::string address_;
};

}  // namespace test
