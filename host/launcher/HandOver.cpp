#include "host/launcher/HandOver.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include "Interfaces/Text.h"
#include "Interfaces/module/ClientEntry.h"
#include "host/os/desktop/MessageBox.h"
#include "host/os/desktop/MessageWindow.h"
#include "host/os/processes/CommandLine.h"
#include "host/os/processes/NamedMutex.h"
#include "host/os/store/Registry.h"
#include "host/os/system/LastError.h"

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

bool AsksToQuit(std::span<const std::string> arguments) {
  return std::ranges::any_of(
      arguments.subspan(std::min<std::size_t>(arguments.size(), 1)),
      [](const std::string& word) { return text::EqualsNoCase(word, kShutdownSwitch); });
}

bool WriteRequest(const std::string& commandLine) {
  return os::registry::SetString(kRequestAppPath, "") &&
         os::registry::SetString(kRequestCommandLine, commandLine);
}

bool IsRequestTaken() {
  return os::registry::GetString(kRequestCommandLine).value_or("").empty();
}

// What the client does with such a request needs no words, and so no room on the disk.
HandOver AskToQuit(const os::WindowAddress& window) {
  constexpr int kQuitReason = 2;
  return os::PostToWindow(window, {.id = os::kShutdownPlatformMessage, .second = kQuitReason})
             ? HandOver::kHandedOver
             : HandOver::kNoClientRuns;
}

// A client that ends closes its window without reading what waits there, and the client that
// starts in its place serves its own command line.
HandOver TakeBack() {
  WriteRequest("");
  return HandOver::kNoClientRuns;
}

}  // namespace

HandOver HandOverToRunningClient(std::span<const std::string> arguments) {
  const std::optional<os::WindowAddress> window = os::FindOpenWindow(kWindowClass);
  if (!window) return HandOver::kNoClientRuns;

  // The registry holds one request, so senders take turns until the client has cleared theirs.
  os::NamedMutex turn("TovekHandOverMutex");
  const bool quits = AsksToQuit(arguments);
  if (!turn.IsOpen()) return quits ? AskToQuit(*window) : FailToWrite();
  if (!WaitFor([&] { return turn.TryLock(); })) {
    return GiveUp(
        "another request has been waiting for it for 5 seconds. Try again in a moment; if "
        "Tovek shows no window, end it and start Tovek again.");
  }
  const std::string commandLine =
      os::JoinCommandLine(os::WithoutSwitch(arguments, kLoginSwitch, kLoginValueCount));
  if (!WriteRequest(commandLine)) return quits ? AskToQuit(*window) : FailToWrite();
  if (!os::PostToWindow(*window, {.id = kLaunchRequestMessage})) return TakeBack();
  bool closed = false;
  // A busy client still finds the request later, but the user learns that nothing came of it yet.
  const bool answered = WaitFor([&] {
    closed = !os::IsWindowOpen(*window) && !IsRequestTaken();
    return closed || IsRequestTaken();
  });
  if (closed) return TakeBack();
  if (!answered) {
    return GiveUp(
        "it has not answered for 5 seconds. It carries the request out when it can; if Tovek "
        "shows no window, end it and start Tovek again.");
  }
  return HandOver::kHandedOver;
}

}  // namespace launcher
