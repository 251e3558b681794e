// The executable: prepares the process and runs the client's library in it.

#include <dlfcn.h>
#include <malloc.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>
#include <vector>

#include "Common/Misc/diagnostics/Win32MiniDump.h"
#include "Common/Misc/diagnostics/Win32StructuredExceptions.h"
#include "Interfaces/Text.h"
#include "Interfaces/module/ClientEntry.h"
#include "host/launcher/DataFolder.h"
#include "host/launcher/HandOver.h"
#include "host/launcher/SystemBox.h"
#include "host/os/files/Folders.h"
#include "host/os/processes/Environment.h"
#include "host/os/processes/Library.h"
#include "host/os/processes/Process.h"
#include "host/os/store/Registry.h"

namespace launcher {

namespace {

namespace fs = std::filesystem;
using Arguments = std::vector<std::string>;

std::atomic<bool> hadFatalError = false;

os::BoxAnswer OnSystemBox(const os::SystemBox& box) {
  if (box.title == client_entry::kFatalBoxTitle) hadFatalError = true;
  return ShowSystemBox(box);
}

int Fail(const std::string& text) {
  os::ShowMessageBox({client_entry::kFatalBoxTitle, text});
  return EXIT_FAILURE;
}

// The current folder is about to change.
void MakeFileNamesAbsolute(Arguments& arguments) {
  std::error_code ignored;
  for (std::size_t index = 1; index < arguments.size(); ++index) {
    std::string& word = arguments[index];
    if (text::EqualsNoCase(word, client_entry::kLoginSwitch)) {
      index += client_entry::kLoginValueCount;
    } else if (fs::is_regular_file(word, ignored)) {
      word = fs::absolute(word, ignored).lexically_normal();
    }
  }
}

// A new user lands in the library rather than in the menu.
void ChooseDefaultDialogOnce() {
  constexpr std::string_view kValue =
      "HKEY_CURRENT_USER\\Software\\Quarn\\Tovek\\TovekDefaultDialog";
  if (!os::registry::GetString(kValue)) os::registry::SetString(kValue, "#App_Games");
}

// How long another client may take to open its window or to end, and how often we look.
constexpr auto kOtherClientPatience = std::chrono::seconds(30);
constexpr auto kOtherClientPoll = std::chrono::milliseconds(20);

// Empty while another process runs the client.
std::optional<int> RunClient(client_entry::MainFunction run, Arguments arguments) {
  std::vector<char*> words;
  for (std::string& argument : arguments)
    words.push_back(argument.data());
  words.push_back(nullptr);
  const int outcome = run(static_cast<int>(arguments.size()), words.data());
  if (outcome == client_entry::kAnotherClientRuns) return std::nullopt;
  if (outcome == client_entry::kRestart) {
    // Without the arguments, as what they asked for has been done.
    os::ReplaceProcess(std::span(arguments).first(1));
    return Fail("Fatal Error: Could not restart " + arguments.front());
  }
  return hadFatalError ? EXIT_FAILURE : EXIT_SUCCESS;
}

// Empty when no client runs.
std::optional<int> TryHandOver(const Arguments& arguments) {
  switch (HandOverToRunningClient(arguments)) {
    case HandOver::kHandedOver:
      return EXIT_SUCCESS;
    case HandOver::kFailed:
      return EXIT_FAILURE;
    case HandOver::kNoClientRuns:
      break;
  }
  return std::nullopt;
}

// A client that is starting takes requests once it has its window; one that is ending makes room
// for this one.
int RunOrHandOver(const Arguments& arguments) {
  const os::Library library = os::Library::Load(client_entry::kLibrary);
  const auto run = library.FindExport<client_entry::MainFunction>(client_entry::kMainExportName);
  if (!run)
    return Fail("Fatal Error: Could not load TovekUI.so from " + os::ClientFolder().native());

  const auto end = std::chrono::steady_clock::now() + kOtherClientPatience;
  while (true) {
    if (const auto outcome = RunClient(run, arguments)) return *outcome;
    if (std::chrono::steady_clock::now() >= end) {
      return Fail(
          "Tovek is already running, but this request could not be handed to it: it has "
          "neither opened its window nor ended for 30 seconds. If Tovek shows no window, end it "
          "and start Tovek again.");
    }
    std::this_thread::sleep_for(kOtherClientPoll);
    if (const auto outcome = TryHandOver(arguments)) return *outcome;
  }
}

// The window toolkit under the client's runtime, and its link to the desktop: loading and binding
// them is a good part of the start, and they need nothing of the data folder, so they load while
// the folder is prepared. The client's own libraries load later, in the data folder, and find them
// there. The list of fonts, which the first window reads, is gathered meanwhile as well, on a
// thread of its own, since loading the libraries keeps out every other load until it ends. Both
// read the environment, which is therefore changed before they start, or else waits for them.
constexpr char kToolkitLibrary[] = "libQt6Widgets.so.6";
constexpr char kDesktopLibrary[] = "libQt6XcbQpa.so.6";
constexpr char kFontsLibrary[] = "libfontconfig.so.1";

std::jthread PreloadToolkit() {
  const auto platform = os::GetEnvironment("QT_QPA_PLATFORM");
  const bool onDesktop = !platform || *platform == "xcb";
  return std::jthread([onDesktop] {
    const os::EnvironmentReading reading;
    // Never closed, as the client keeps them; should one be missing, the client reports that.
    std::jthread fontList;
    if (void* fonts = onDesktop ? dlopen(kFontsLibrary, RTLD_NOW | RTLD_LOCAL) : nullptr) {
      using Init = int (*)();
      if (const auto init = reinterpret_cast<Init>(dlsym(fonts, "FcInit")))
        fontList = std::jthread(init);
    }
    dlopen(kToolkitLibrary, RTLD_NOW | RTLD_LOCAL);
    if (onDesktop) dlopen(kDesktopLibrary, RTLD_NOW | RTLD_LOCAL);
  });
}

int Launch(Arguments arguments) {
  // The client's library leaves the reports of faults that nobody catches to the process that
  // loads it.
  common::InstallTopLevelExceptionFilter();
  PublishDataFolder();
  const std::jthread toolkit = PreloadToolkit();
  os::SetMessageBoxHandler(OnSystemBox);
  if (arguments.empty()) arguments.emplace_back();
  arguments.front() = os::ExecutablePath();
  MakeFileNamesAbsolute(arguments);
  if (!EnterDataFolder())
    return Fail(FindDataFolderFault().value_or("Tovek cannot open " + os::DataFolder().native()));
  common::GetMiniDumpWriter().SetMiniDumpBaseDir(os::DataFolder());

  const bool terminates =
      arguments.size() > 1 && text::StartsWithNoCase(arguments[1], client_entry::kTerminateSwitch);
  if (!terminates) {
    if (const auto outcome = TryHandOver(arguments)) return *outcome;
    if (!HasDesktop() && !os::GetEnvironment("QT_QPA_PLATFORM")) {
      return Fail(
          "There is no display to show Tovek on. Start it from a desktop session, or set "
          "DISPLAY.");
    }
    if (const auto fault = FindDataFolderFault()) return Fail(*fault);
    ChooseDefaultDialogOnce();
  }
  return RunOrHandOver(arguments);
}

}  // namespace

}  // namespace launcher

int main(int argc, char** argv) {
  // The client's threads would each take an arena of the heap, in which what one of them frees
  // serves none of the others; they allocate little, so one arena is shared.
  mallopt(M_ARENA_MAX, 1);
  return launcher::Launch({argv, argv + argc});
}
