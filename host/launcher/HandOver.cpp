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

// Gives up quietly: a busy client still finds the request later.
template <typename Condition>
void WaitFor(Condition condition) {
  const auto end = std::chrono::steady_clock::now() + kPatience;
  while (!condition() && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(kPollInterval);
}

HandOver FailToWrite() {
  const std::string reason = os::DescribeError(os::GetLastError()).value_or("");
  os::ShowMessageBox({kFatalBoxTitle,
                      "Tovek is already running, but this request could not be handed to it: the "
                      "settings could not be written. " +
                          reason});
  return HandOver::kFailed;
}

}  // namespace

HandOver HandOverToRunningClient(std::span<const std::string> arguments) {
  constexpr os::WindowMessage kAreYouThere;
  if (!os::PostToWindow(kWindowClass, kAreYouThere)) return HandOver::kNoClientRuns;

  // The registry holds one request, so senders take turns until the client has cleared theirs.
  os::NamedMutex turn("TovekHandOverMutex");
  WaitFor([&] { return turn.TryLock(); });
  const std::string commandLine =
      os::JoinCommandLine(os::WithoutSwitch(arguments, kLoginSwitch, kLoginValueCount));
  if (!os::registry::SetString(kRequestAppPath, "") ||
      !os::registry::SetString(kRequestCommandLine, commandLine)) {
    return FailToWrite();
  }
  // One that has ended meanwhile leaves the request to the client that starts in its place.
  if (!os::PostToWindow(kWindowClass, {.id = kLaunchRequestMessage}))
    return HandOver::kNoClientRuns;
  WaitFor([] { return os::registry::GetString(kRequestCommandLine).value_or("").empty(); });
  return HandOver::kHandedOver;
}

}  // namespace launcher
