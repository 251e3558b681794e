/*
 * Answers the runtime's questions to the system, mostly by passing them on to the clock, the
 * clipboard and the `os` functions. The part with state of its own is the user configuration:
 * SetUserConfigFile loads a tree, GetUserConfigFileData hands out keys from it, and SaveUserConfig
 * writes it back under the name it was loaded by. Shortcuts are desktop entries, which are read
 * and written as a whole.
 */
#include "host/runtime/system/System.h"

#include <QDate>

#include "Interfaces/Text.h"
#include "host/os/desktop/DesktopEntry.h"
#include "host/os/files/Files.h"
#include "host/os/files/Folders.h"
#include "host/os/processes/CommandLine.h"
#include "host/os/processes/Process.h"
#include "host/os/store/Registry.h"
#include "host/runtime/core/Clock.h"
#include "host/runtime/system/Clipboard.h"

namespace skarl2::runtime {

namespace {

using Seconds = std::chrono::duration<double>;

// Takes the entry by value and replaces three fields. Whatever else the caller put into it, such
// as name and icon, is written unchanged.
bool WriteShortcut(const std::filesystem::path& file, os::DesktopEntry entry,
                   const Shortcut& shortcut) {
  entry.target = shortcut.target;
  entry.arguments = shortcut.arguments;
  entry.workingDirectory = shortcut.workingDirectory;
  return os::WriteDesktopEntry(file, entry);
}

}  // namespace

void System::SaveUserConfig() {
  // An empty tree is not written, so a file that exists already is not replaced by an empty one.
  if (!userConfig_ || !userConfig_->GetFirstSubKey() || !fileSystem_) return;
  if (!userConfig_->SaveToFile(*fileSystem_, userConfigFile_, userConfigPathId_))
    journal_.Print("Could not save " + userConfigFile_ + "\n");
}

// Counts from the frame's start, where GetCurrentTime reads the clock anew. The conversion to a
// floating-point duration keeps fractions: 1500 milliseconds become 1.5.
double System::GetFrameTime() const {
  return Seconds(clock_.FrameStart()).count();
}

double System::GetCurrentTime() const {
  return Seconds(clock_.Now()).count();
}

std::int64_t System::GetTimeMillis() const {
  return clock_.Now().count();
}

Date System::GetCurrentDate() const {
  const QDate today = QDate::currentDate();
  // A date set through OverrideDate wins over the system's local date.
  return date_.value_or(Date{today.year(), today.month(), today.day()});
}

void System::SetClipboardNarrowText(std::string_view text) {
  SetClipboardWideText(text::ToWide(text));
}

void System::SetClipboardWideText(std::u16string_view text) {
  clipboard_.SetClipboard(text);
}

std::u16string System::GetClipboardWideText() const {
  return clipboard_.GetClipboard();
}

std::optional<std::string> System::GetRegistryString(std::string_view path) const {
  return os::registry::GetString(path);
}

bool System::SetRegistryString(std::string_view path, std::string_view value) {
  return os::registry::SetString(path, value);
}

std::optional<int> System::GetRegistryInteger(std::string_view path) const {
  return os::registry::GetInteger(path);
}

bool System::SetRegistryInteger(std::string_view path, int value) {
  return os::registry::SetInteger(path, value);
}

bool System::DeleteRegistryKey(std::string_view path) {
  return os::registry::DeleteKey(path);
}

void System::SetUserConfigFile(std::string_view file, std::string_view pathId) {
  // Must come first: it writes the old tree under the old name, and both are replaced below.
  SaveUserConfig();
  userConfigFile_ = file;
  userConfigPathId_ = pathId;
  userConfig_ = MakeKeyValues("UserConfigData");
  // Without a file system the new tree stays empty, but it exists, so dialogs can still get keys.
  if (fileSystem_) userConfig_->LoadFromFile(*fileSystem_, file, pathId);
}

// Null before the first SetUserConfigFile and for an empty name. The key belongs to the current
// tree, so fetch it again after another file is set.
KeyValues* System::GetUserConfigFileData(std::string_view name, int dialogId) {
  if (!userConfig_ || name.empty()) return nullptr;
  // Number 0 leaves the name as it is, while "Options" with number 3 becomes "Options_3", which
  // keeps several dialogs of one name apart.
  const std::string suffix = dialogId == 0 ? "" : '_' + std::to_string(dialogId);
  return userConfig_->FindKey(std::string(name) + suffix, true);
}

bool System::CommandLineParamExists(std::string_view name) const {
  return os::HasSwitch(name);
}

std::optional<std::string> System::GetCommandLineParamValue(std::string_view name) const {
  return os::GetSwitchValue(name);
}

std::string System::GetFullCommandLine() const {
  return os::GetCommandLine();
}

bool System::ShellExecute(std::string_view /*verb*/, std::string_view target) {
  return os::OpenOutside(target);  // The desktop explores a folder by opening it.
}

double System::GetFreeDiskSpace(std::string_view path) const {
  return static_cast<double>(os::GetDiskSpace(path).freeBytes);
}

std::optional<std::string> System::GetDesktopFolderPath() const {
  return os::DesktopFolder();
}

bool System::CreateShortcut(std::string_view file, const Shortcut& shortcut) {
  const std::filesystem::path path = os::ShortcutFile(file);
  // Without a name the file's own is used, less folder and extension: "Game.desktop" gives "Game".
  const std::string name = shortcut.name.empty() ? path.stem().native() : shortcut.name;
  return WriteShortcut(path, {.name = name, .icon = shortcut.icon}, shortcut);
}

std::optional<Shortcut> System::GetShortcutTarget(std::string_view file) const {
  const auto entry = os::ReadDesktopEntry(os::ShortcutFile(file));
  if (!entry) return std::nullopt;
  // Filled by position, so the order here must follow that of the fields in Shortcut.
  return Shortcut{entry->target, entry->arguments, entry->workingDirectory, entry->icon,
                  entry->name};
}

// Changes target, arguments and working directory only. The name and icon in the argument are not
// used, and a file that cannot be read gives false with nothing written.
bool System::ModifyShortcut(std::string_view file, const Shortcut& shortcut) {
  const std::filesystem::path path = os::ShortcutFile(file);
  const auto entry = os::ReadDesktopEntry(path);
  return entry && WriteShortcut(path, *entry, shortcut);
}

}  // namespace skarl2::runtime
