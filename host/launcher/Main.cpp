// The executable: prepares the process and runs the client's library in it.

#include <dlfcn.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "Interfaces/Text.h"
#include "Interfaces/module/ClientEntry.h"
#include "host/launcher/DataFolder.h"
#include "host/launcher/HandOver.h"
#include "host/launcher/SystemBox.h"
#include "host/os/Environment.h"
#include "host/os/Folders.h"
#include "host/os/Library.h"
#include "host/os/Process.h"
#include "host/os/Registry.h"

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

int RunClient(Arguments arguments) {
  const os::Library library = os::Library::Load(client_entry::kLibrary);
  const auto run = library.FindExport<client_entry::MainFunction>(client_entry::kMainExportName);
  if (!run)
    return Fail("Fatal Error: Could not load TovekUI.so from " + os::ClientFolder().native());

  std::vector<char*> words;
  for (std::string& argument : arguments)
    words.push_back(argument.data());
  words.push_back(nullptr);
  if (run(static_cast<int>(arguments.size()), words.data()) == client_entry::kRestart) {
    // Without the arguments, as what they asked for has been done.
    os::ReplaceProcess(std::span(arguments).first(1));
    return Fail("Fatal Error: Could not restart " + arguments.front());
  }
  return hadFatalError ? EXIT_FAILURE : EXIT_SUCCESS;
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
  PublishDataFolder();
  const std::jthread toolkit = PreloadToolkit();
  os::SetMessageBoxHandler(OnSystemBox);
  if (arguments.empty()) arguments.emplace_back();
  arguments.front() = os::ExecutablePath();
  MakeFileNamesAbsolute(arguments);
  if (!EnterDataFolder())
    return Fail(FindDataFolderFault().value_or("Tovek cannot open " + os::DataFolder().native()));

  if (arguments.size() > 1 && text::StartsWithNoCase(arguments[1], client_entry::kTerminateSwitch))
    return RunClient(arguments);
  switch (HandOverToRunningClient(arguments)) {
    case HandOver::kHandedOver:
      return EXIT_SUCCESS;
    case HandOver::kFailed:
      return EXIT_FAILURE;
    case HandOver::kNoClientRuns:
      break;
  }
  if (!HasDesktop() && !os::GetEnvironment("QT_QPA_PLATFORM")) {
    return Fail(
        "There is no display to show Tovek on. Start it from a desktop session, or set DISPLAY.");
  }
  if (const auto fault = FindDataFolderFault()) return Fail(*fault);
  ChooseDefaultDialogOnce();
  return RunClient(arguments);
}

}  // namespace

}  // namespace launcher

int main(int argc, char** argv) {
  // The client's threads would each take an arena of the heap, in which what one of them frees
  // serves none of the others; they allocate little, so one arena is shared.
  mallopt(M_ARENA_MAX, 1);
  return launcher::Launch({argv, argv + argc});
}
