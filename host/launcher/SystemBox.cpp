#include "host/launcher/SystemBox.h"

#include <xcb/xcb.h>

#include <vector>

#include "host/os/files/Folders.h"
#include "host/os/processes/Environment.h"
#include "host/os/processes/Process.h"

namespace launcher {

namespace {

struct Button {
  const char* text;
  os::BoxAnswer answer;
};

std::vector<Button> ButtonsOf(const os::SystemBox& box) {
  using enum os::BoxAnswer;
  if (box.buttons == os::BoxButtons::kOk) return {{"OK", kOk}};
  return {{"Abort", kAbort}, {"Retry", kRetry}, {"Ignore", kIgnore}};
}

}  // namespace

bool HasDesktop() {
  if (os::GetEnvironment("QT_QPA_PLATFORM") == "offscreen") return false;
  // Stays open, since a server may reset itself when its last client leaves.
  static xcb_connection_t* const connection = xcb_connect(nullptr, nullptr);
  return xcb_connection_has_error(connection) == 0;
}

os::BoxAnswer ShowSystemBox(const os::SystemBox& box) {
  const std::vector<Button> buttons = ButtonsOf(box);
  std::vector<std::string> command = {os::ClientFolder() / "bin/message-box", box.title, box.text};
  for (const Button& button : buttons)
    command.emplace_back(button.text);
  const std::size_t pressed = HasDesktop() ? os::RunProcess(command).value_or(0) : 0;
  return buttons[pressed < buttons.size() ? pressed : 0].answer;
}

}  // namespace launcher
