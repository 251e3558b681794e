#include "host/launcher/HandOver.h"

#include <chrono>
#include <thread>

#include "Interfaces/module/ClientEntry.h"
#include "host/os/CommandLine.h"
#include "host/os/LastError.h"
#include "host/os/MessageBox.h"
#include "host/os/MessageWindow.h"
#include "host/os/NamedMutex.h"
#include "host/os/Registry.h"

namespace launcher {

namespace {

using namespace client_entry;
using namespace std::chrono_literals;

constexpr auto kPatience = 5s;
constexpr auto kPollInterval = 10ms;

// Whether the condition came true in time.
template <typename Condition>
bool WaitFor(Condition condition) {
  const auto end = std::chrono::steady_clock::now() + kPatience;
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
  return true;
}

HandOver GiveUp(const std::string& text) {
  os::ShowMessageBox({kFatalBoxTitle,
                      "Tovek is already running, but this request could not be "
                      "handed to it: " +
                          text});
  return HandOver::kFailed;
}

HandOver FailToWrite() {
  const std::string reason = os::DescribeError(os::GetLastError()).value_or("");
  return GiveUp("the settings could not be written. " + reason);
}

}  // namespace

HandOver HandOverToRunningClient(std::span<const std::string> arguments) {
  constexpr os::WindowMessage kAreYouThere;
  if (!os::PostToWindow(kWindowClass, kAreYouThere)) return HandOver::kNoClientRuns;

  // The registry holds one request, so senders take turns until the client has cleared theirs.
  os::NamedMutex turn("TovekHandOverMutex");
  if (!WaitFor([&] { return turn.TryLock(); })) {
    return GiveUp(
        "another request has been waiting for it for 5 seconds. Try again in a moment; if "
        "Tovek shows no window, end it and start Tovek again.");
  }
  const std::string commandLine =
      os::JoinCommandLine(os::WithoutSwitch(arguments, kLoginSwitch, kLoginValueCount));
  if (!os::registry::SetString(kRequestAppPath, "") ||
      !os::registry::SetString(kRequestCommandLine, commandLine)) {
    return FailToWrite();
  }
  // One that has ended meanwhile leaves the request to the client that starts in its place.
  if (!os::PostToWindow(kWindowClass, {.id = kLaunchRequestMessage}))
    return HandOver::kNoClientRuns;
  // A busy client still finds the request later, but the user learns that nothing came of it yet.
  if (!WaitFor([] { return os::registry::GetString(kRequestCommandLine).value_or("").empty(); })) {
    return GiveUp(
        "it has not answered for 5 seconds. It carries the request out when it can; if Tovek "
        "shows no window, end it and start Tovek again.");
  }
  return HandOver::kHandedOver;
}

}  // namespace launcher
