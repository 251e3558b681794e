/*
 * Plays a web server on the test's own thread. The constructor starts listening, and each call of
 * Answer takes one connection while the toolkit keeps running frames, so that the request can be
 * made meanwhile.
 */
#include "tests/support/toolkit/WebServer.h"

#include <array>
#include <stdexcept>

#include "Interfaces/Text.h"
#include "tests/support/toolkit/ToolkitTest.h"

namespace test {

WebServer::WebServer() {
  if (!socket_.Bind({os::kLoopbackAddress}) || !socket_.Listen())
    throw std::runtime_error("no free port");
  // A blocking Accept would stop the frames that lead to the request.
  socket_.SetNonBlocking();
  address_ = "http://127.0.0.1:" + std::to_string(socket_.LocalEndpoint()->port) + "/";
}

std::string WebServer::Answer(std::string_view content, std::string_view status) {
  os::Socket peer;
  std::string request;
  const bool asked = WaitUntil([&] {
    if (!peer.IsOpen()) peer = socket_.Accept();
    peer.SetNonBlocking();
    std::array<std::uint8_t, 4096> bytes{};
    // A request may come in pieces; a turn without data adds nothing.
    request.append(bytes.begin(), bytes.begin() + peer.Receive(bytes).value_or(0));
    return request.ends_with("\r\n\r\n");
  });
  if (!asked) throw std::runtime_error("nothing was asked of the web server");

  const std::string response = "HTTP/1.0 " + std::string(status) +
                               "\r\nContent-Length: " + std::to_string(content.size()) +
                               "\r\n\r\n" + std::string(content);
  peer.Send({reinterpret_cast<const std::uint8_t*>(response.data()), response.size()});
  // "GET /a?b=1 HTTP/1.1" gives "/a?b=1".
  return std::string(text::Split(request, ' ').at(1));
}

}  // namespace test
