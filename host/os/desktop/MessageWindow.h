#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "host/os/files/FileDescriptor.h"

namespace os {

struct WindowMessage {
  std::uint32_t id = 0;
  std::int32_t first = 0;
  std::int32_t second = 0;
};

// The broadcast message "ShutdownQuarnPlatform", which asks every client to quit.
inline constexpr std::uint32_t kShutdownPlatformMessage = 0xC001;

// A window that is never shown and takes messages from the user's own processes. It belongs to the
// thread that calls `DispatchWindowMessages`.
class MessageWindow {
 public:
  using Handler = std::function<void(const WindowMessage&)>;

  MessageWindow(std::string_view className, Handler handler);
  ~MessageWindow();
  MessageWindow(const MessageWindow&) = delete;
  MessageWindow& operator=(const MessageWindow&) = delete;

  bool IsOpen() const { return static_cast<bool>(socket_); }

 private:
  friend void DispatchWindowMessages();
  friend std::vector<int> GetWindowMessageDescriptors();

  Handler handler_;
  std::filesystem::path address_;
  FileDescriptor socket_;
};

// Hands the waiting messages to this process's windows. The runtime calls it in every frame.
void DispatchWindowMessages();
// What becomes readable when a message waits for one of this process's windows, so that a thread
// can sleep until then.
std::vector<int> GetWindowMessageDescriptors();

// False when no window of that class exists in any process.
bool PostToWindow(std::string_view className, const WindowMessage& message);
void BroadcastToWindows(const WindowMessage& message);

// One window, in whichever process has it.
struct WindowAddress {
  std::filesystem::path file;
};

// A window of that class that is open, without posting to it.
std::optional<WindowAddress> FindOpenWindow(std::string_view className);
bool IsWindowOpen(const WindowAddress& window);
// False when the window has closed.
bool PostToWindow(const WindowAddress& window, const WindowMessage& message);

}  // namespace os
