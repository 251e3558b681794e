#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// What the executable and the client's library agree on.
namespace client_entry {

inline constexpr std::string_view kLibrary = "tovekUI.dll";

// Runs the client until it quits. Answers `kRestart` or 0, also after a fatal error, and
// `kAnotherClientRuns` at once when another process runs the client: one that is still starting,
// with no window yet to take a request, or one that is ending.
using MainFunction = int (*)(int argumentCount, char** arguments);
inline constexpr char kMainExportName[] = "TovekDllMain";
inline constexpr int kRestart = 7;
inline constexpr int kAnotherClientRuns = 8;

inline constexpr char kFatalBoxTitle[] = "Tovek - Fatal Error";

// To hand a request to the running client, set the two registry values and post to its window.
inline constexpr std::string_view kWindowClass = "Quarn_TovekIPC_Class";
inline constexpr std::uint32_t kLaunchRequestMessage = 1027;
inline constexpr std::uint32_t kShowMainDialogMessage = 1028;
inline constexpr std::string_view kRequestCommandLine =
    "HKEY_CURRENT_USER\\Software\\Quarn\\Tovek\\TempAppCmdLine";
inline constexpr std::string_view kRequestAppPath =
    "HKEY_CURRENT_USER\\Software\\Quarn\\Tovek\\TempAppPath";

// Followed by a user name and a password, which must go no further than the log-in dialog.
inline constexpr std::string_view kLoginSwitch = "-login";
inline constexpr std::size_t kLoginValueCount = 2;

// As the first argument, asks every running client to quit.
inline constexpr std::string_view kTerminateSwitch = "-terminate";
// Asks the client to quit. Handed over, it needs no room on the disk, as the window message
// `os::kShutdownPlatformMessage` carries it where the request cannot be written.
inline constexpr std::string_view kShutdownSwitch = "-shutdown";

}  // namespace client_entry
