// The library's two exports.

#include <filesystem>

#include "Common/Misc/diagnostics/Win32MiniDump.h"
#include "Interfaces/InterfaceRegistration.h"
#include "Interfaces/Text.h"
#include "Interfaces/filesystem/IFileSystem.h"
#include "Interfaces/module/ClientEntry.h"
#include "TovekUI/games/backup/BackupWriter.h"
#include "TovekUI/shared/DamagedFiles.h"
#include "TovekUI/shared/RegistryValue.h"
#include "TovekUI/shell/modules/ModuleLoader.h"
#include "TovekUI/shell/startup/MainLoop.h"
#include "TovekUI/shell/startup/TovekStartup.h"
#include "host/os/files/Folders.h"
#include "host/os/files/Tidying.h"
#include "host/os/processes/CommandLine.h"
#include "host/os/processes/Environment.h"
#include "host/os/processes/Library.h"
#include "host/os/store/Registry.h"

namespace {

// Also the answer when a terminate request was passed on, or when the wait mutex could not be
// opened.
constexpr int kDone = 0;

bool IsTerminateRequest(std::span<const std::string> arguments) {
  // Looks at the first word after the program's path and nowhere else, so the switch further along
  // the line does not end a running client. It compares a prefix, without regard to case.
  return arguments.size() > 1 &&
         text::StartsWithNoCase(arguments[1], client_entry::kTerminateSwitch);
}

void RegisterURLProtocol(const std::filesystem::path& executable) {
  using os::registry::SetValue;
  // Without a path there is no command to register, and what the registry holds already stays as
  // it is.
  if (executable.empty()) return;
  const std::string key = "HKEY_CLASSES_ROOT\\tovek";
  // The quotes keep a path with blanks in one piece: C:\My Games\Tovek.exe becomes "C:\My
  // Games\Tovek.exe" "%1", where Windows puts the link in place of %1.
  const std::string command = '"' + executable.native() + "\" \"%1\"";
  // The chain stops at the first value that cannot be written, and the key is then deleted whole
  // rather than left half filled.
  if (!SetValue(key, "", "URL:tovek protocol") || !SetValue(key, "URL Protocol", "") ||
      !SetValue(key + "\\DefaultIcon", "", executable.filename().native()) ||
      !SetValue(key + "\\Shell\\Open\\Command", "", command)) {
    os::registry::DeleteKey(key);
  }
}

// The runtime is not up yet, so this goes to the registry directly.
void PublishEnvironment(const std::filesystem::path& executable, std::string_view instanceName) {
  os::SetEnvironment("QuarnPlatformMutex", instanceName);
  os::registry::SetString(ClientValue("TovekExe").GetPath(), executable.native());
  // With no language stored, the page's name ends in offline_english.html.
  const std::string language =
      os::registry::GetString(ClientValue("Language").GetPath()).value_or("english");
  os::SetEnvironment("HTML_OFFLINE_DIR", "Tovek\\cached\\offline_" + language + ".html");
}

void RunWithToolkit(std::span<const InterfaceFactory> factories) {
  if (!InitPlatformToolkit(factories))
    return ShowFatalError("Fatal Error: Could not initialize skarl.");
  // Held until this function returns, so it spans the main loop and the shutdown.
  const os::Library self = os::Library::Load(client_entry::kLibrary);
  if (!self.GetFactory()) return ShowFatalError("Fatal Error: Could not load Tovek/tovekUI.dll");

  CTovekStartup& startup = GetTovekStartup();
  startup.Initialize(factories);
  // Picks the first step of the log-in and returns; the frames of the main loop carry it on from
  // there.
  startup.BeginStartup();
  RunMainLoop(factories);
  startup.Shutdown();
}

void RunClient() {
  // Both libraries stay loaded until this function returns, because the factories and the file
  // system come from them and are used until the last line.
  const os::Library fileSystem = os::Library::Load("bin/FileSystem_Tovek.dll");
  const os::Library runtime = os::Library::Load("bin/skarl2.dll");
  if (!runtime.GetFactory())
    return ShowFatalError("Fatal Error: Could not load module 'bin/skarl2.dll'");
  if (!fileSystem.GetFactory())
    return ShowFatalError("Fatal Error: Could not load module 'bin/FileSystem_Tovek.dll'");
  auto* files = static_cast<skarl2::IFileSystem*>(
      fileSystem.GetFactory()(skarl2::IFileSystem::kVersion, nullptr));
  if (!files) {
    return ShowFatalError(
        "Fatal Error: Could not get IFileSystem interface from 'bin/FileSystem_Tovek.dll");
  }

  const InterfaceFactory factories[] = {GetOwnFactory(), runtime.GetFactory(),
                                        fileSystem.GetFactory()};
  files->Init();
  // Its early returns come back here too, so the file system is shut down after a failed start as
  // well.
  RunWithToolkit(factories);
  files->Shutdown();
}

}  // namespace

TOVEK_DEFINE_FACTORY()

TOVEK_EXPORT int TovekDllMain(int argumentCount, char** arguments) {
  // Comes first, since the terminate check and the later switch look-ups read the stored
  // arguments.
  os::SetArguments({arguments, arguments + argumentCount});
  if (IsTerminateRequest(os::GetArguments())) {
    constexpr int kTerminateReason = 2;
    // A running client answers this message in its window procedure by posting a quit. This
    // process ends without starting a client.
    os::BroadcastToWindows({.id = os::kShutdownPlatformMessage, .second = kTerminateReason});
    return kDone;
  }

  const std::filesystem::path executable = os::ExecutablePath();
  // Names of mutexes are case-sensitive and Windows paths are not. In lower case,
  // C:\Tovek\Tovek.exe and c:\tovek\tovek.exe give one name and so count as one client.
  const std::string instanceName = text::ToLower(executable.native());
  RegisterURLProtocol(executable);
  PublishEnvironment(executable, instanceName);

  os::NamedMutex instance(instanceName);
  const os::NamedMutex wait(CTovekStartup::kWaitMutexName);
  if (!wait.IsOpen()) return kDone;
  // The executable hands the request over once that client has a window, or runs it again when
  // that client has ended.
  if (!instance.TryLock()) return client_entry::kAnotherClientRuns;
  // Both clean-ups wait for the lock, so a second start leaves alone the files that the running
  // client may be using.
  os::TidyDataFolder();
  CBackupWriter::RemoveLeftovers();

  common::GetMiniDumpWriter().SetMiniDumpBaseDir(os::DataFolder());
  InstallDamagedFilePolicy();
  RunClient();
  // A failed start has already shown its box and is not told apart here from an ordinary end.
  return GetModuleLoader().IsRestartRequested() ? client_entry::kRestart : kDone;
}
