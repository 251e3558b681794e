// A window is a datagram socket "<class>.<process>-<serial>.window" in the runtime folder.

#include "host/os/desktop/MessageWindow.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

#include "Interfaces/Text.h"
#include "host/os/files/Folders.h"
#include "host/os/files/Paths.h"

namespace os {

namespace fs = std::filesystem;

namespace {

std::vector<MessageWindow*>& Windows() {
  static auto* windows = new std::vector<MessageWindow*>;  // Static windows outlive a static list.
  return *windows;
}

// Names a socket file by way of its open folder, as the full path may not fit an address.
class SocketAddress {
 public:
  explicit SocketAddress(const fs::path& file)
      : folder_(open(file.parent_path().c_str(), O_PATH | O_CLOEXEC)) {
    const std::string path =
        text::Format("/proc/self/fd/%d/%s", folder_.Get(), file.filename().c_str());
    path.copy(address_.sun_path, sizeof address_.sun_path - 1);
  }

  const sockaddr* Get() const { return reinterpret_cast<const sockaddr*>(&address_); }
  socklen_t Size() const { return sizeof address_; }

 private:
  FileDescriptor folder_;
  sockaddr_un address_{.sun_family = AF_UNIX};
};

FileDescriptor OpenSocket() {
  return FileDescriptor(socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
}

// Left by a process that has died.
void RemoveIfDead(const fs::path& window) {
  if (errno == ECONNREFUSED) unlink(window.c_str());
}

bool Send(const fs::path& window, const WindowMessage& message) {
  const SocketAddress address(window);
  const FileDescriptor sender = OpenSocket();
  if (sendto(sender.Get(), &message, sizeof message, 0, address.Get(), address.Size()) >= 0)
    return true;
  RemoveIfDead(window);
  return false;
}

// Connecting a datagram socket queues nothing, so it tells of a busy window too.
bool IsOpen(const fs::path& window) {
  const SocketAddress address(window);
  const FileDescriptor probe = OpenSocket();
  if (connect(probe.Get(), address.Get(), address.Size()) == 0) return true;
  RemoveIfDead(window);
  return false;
}

bool IsFromThisUser(const msghdr& datagram) {
  const cmsghdr* control = CMSG_FIRSTHDR(&datagram);
  if (!control || control->cmsg_type != SCM_CREDENTIALS) return false;
  ucred sender{};
  std::memcpy(&sender, CMSG_DATA(control), sizeof sender);
  return sender.uid == getuid();
}

std::optional<WindowMessage> Receive(const FileDescriptor& socket) {
  while (true) {
    WindowMessage message;
    iovec data{&message, sizeof message};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(ucred))];
    msghdr datagram{.msg_iov = &data,
                    .msg_iovlen = 1,
                    .msg_control = control,
                    .msg_controllen = sizeof control};
    const ssize_t size = recvmsg(socket.Get(), &datagram, MSG_TRUNC);
    if (size < 0) return std::nullopt;
    if (size == sizeof message && IsFromThisUser(datagram)) return message;
  }
}

std::vector<fs::directory_entry> FindWindows(std::string_view className) {
  return FindFiles(std::string(className) + ".*.window", RuntimeFolder());
}

}  // namespace

MessageWindow::MessageWindow(std::string_view className, Handler handler)
    : handler_(std::move(handler)), socket_(OpenSocket()) {
  static int serial = 0;
  address_ = RuntimeFolder() /
             (std::string(className) + text::Format(".%d-%d.window", getpid(), ++serial));
  unlink(address_.c_str());
  const SocketAddress address(address_);
  const int enable = 1;
  if (setsockopt(socket_.Get(), SOL_SOCKET, SO_PASSCRED, &enable, sizeof enable) != 0 ||
      bind(socket_.Get(), address.Get(), address.Size()) != 0) {
    socket_ = {};
  }
  Windows().push_back(this);
}

MessageWindow::~MessageWindow() {
  std::erase(Windows(), this);
  unlink(address_.c_str());
}

void DispatchWindowMessages() {
  // A handler may open and close windows, its own included.
  for (std::size_t index = 0; index < Windows().size();) {
    const MessageWindow& window = *Windows()[index];
    if (const auto message = Receive(window.socket_)) {
      const MessageWindow::Handler handler = window.handler_;
      handler(*message);
    } else {
      ++index;
    }
  }
}

std::vector<int> GetWindowMessageDescriptors() {
  std::vector<int> descriptors;
  for (const MessageWindow* window : Windows()) {
    if (window->IsOpen()) descriptors.push_back(window->socket_.Get());
  }
  return descriptors;
}

bool PostToWindow(std::string_view className, const WindowMessage& message) {
  return std::ranges::any_of(FindWindows(className),
                             [&](const fs::path& window) { return Send(window, message); });
}

void BroadcastToWindows(const WindowMessage& message) {
  for (const fs::directory_entry& window : FindWindows("*"))
    Send(window, message);
}

std::optional<WindowAddress> FindOpenWindow(std::string_view className) {
  for (const fs::directory_entry& window : FindWindows(className)) {
    if (IsOpen(window)) return WindowAddress{window};
  }
  return std::nullopt;
}

bool IsWindowOpen(const WindowAddress& window) {
  return IsOpen(window.file);
}

bool PostToWindow(const WindowAddress& window, const WindowMessage& message) {
  return Send(window.file, message);
}

}  // namespace os
