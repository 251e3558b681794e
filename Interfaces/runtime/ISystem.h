#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Interfaces/Interface.h"

namespace skarl2 {

class KeyValues;

struct Date {
  int year = 0;
  int month = 0;  // From 1.
  int day = 0;    // From 1.
};

struct Shortcut {
  std::string target;
  std::string arguments;
  std::string workingDirectory;
  std::string icon;
  std::string name;  // As the desktop shows it; empty for the file's name, which may be cut short.
};

// The clock, the clipboard, stored settings and the desktop.
class ISystem : public IBaseInterface {
 public:
  static constexpr char kVersion[] = "SKARL_System009";

  // All count from start-up. The frame time, in seconds, stands still during a frame and is
  // always above 0.
  virtual double GetFrameTime() const = 0;
  virtual double GetCurrentTime() const = 0;
  virtual std::int64_t GetTimeMillis() const = 0;
  virtual Date GetCurrentDate() const = 0;

  virtual void SetClipboardNarrowText(std::string_view text) = 0;
  virtual void SetClipboardWideText(std::u16string_view text) = 0;
  virtual std::u16string GetClipboardWideText() const = 0;

  // A path is a full key path and the value's name: "HKEY_CURRENT_USER\Software\...\Language".
  virtual std::optional<std::string> GetRegistryString(std::string_view path) const = 0;
  virtual bool SetRegistryString(std::string_view path, std::string_view value) = 0;
  virtual std::optional<int> GetRegistryInteger(std::string_view path) const = 0;
  virtual bool SetRegistryInteger(std::string_view path, int value) = 0;
  // With its values and subkeys.
  virtual bool DeleteRegistryKey(std::string_view path) = 0;

  // Names the file in which dialogs keep their places between runs.
  virtual void SetUserConfigFile(std::string_view file, std::string_view pathId) = 0;
  // A dialog's record in that file, created when missing; null while no file is named.
  virtual KeyValues* GetUserConfigFileData(std::string_view name, int dialogId) = 0;

  // A switch matches a whole argument, in any case; its value is the argument after it.
  virtual bool CommandLineParamExists(std::string_view name) const = 0;
  virtual std::optional<std::string> GetCommandLineParamValue(std::string_view name) const = 0;
  virtual std::string GetFullCommandLine() const = 0;

  // Hands a file, folder or address to the desktop ("open" or "explore"), never to a shell. False
  // when nothing there could open it.
  virtual bool ShellExecute(std::string_view verb, std::string_view target) = 0;

  virtual std::vector<std::string> GetAvailableDrives() const = 0;
  // In bytes, on the volume that holds the path or would hold it.
  virtual double GetFreeDiskSpace(std::string_view path) const = 0;
  virtual std::optional<std::string> GetDesktopFolderPath() const = 0;

  virtual bool CreateShortcut(std::string_view file, const Shortcut& shortcut) = 0;
  virtual std::optional<Shortcut> GetShortcutTarget(std::string_view file) const = 0;
  // Keeps the shortcut's name and icon.
  virtual bool ModifyShortcut(std::string_view file, const Shortcut& shortcut) = 0;
};

}  // namespace skarl2
