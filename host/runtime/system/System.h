/*
 * Declares the runtime's access to time, clipboard, registry, command line, disks and shortcuts,
 * together with the one user configuration that is open at a time. It borrows its collaborators by
 * reference and owns only the configuration and an optional fixed date.
 */
#pragma once

#include "Interfaces/runtime/ISystem.h"
#include "host/runtime/core/Journal.h"
#include "skarl2/controls/data/KeyValues.h"

namespace skarl2::runtime {

class Clock;
class Clipboard;

// The clock, the user's dialog configuration, and the way to the operating system's services.
class System final : public ISystem {
 public:
  // The file system comes as a reference to the pointer itself, so one that is set later is seen
  // here without a further call. The pointer variable must therefore outlive this object, as must
  // the other arguments.
  System(IFileSystem* const& fileSystem, const Clock& clock, Journal& journal, Clipboard& clipboard)
      : fileSystem_(fileSystem), clock_(clock), journal_(journal), clipboard_(clipboard) {}

  // From then on GetCurrentDate answers this date. It does not move on at midnight, and the times
  // are not affected.
  void OverrideDate(Date date) { date_ = date; }
  // Also called by SetUserConfigFile before it changes files. The destructor does not save, so the
  // last file needs an explicit call.
  void SaveUserConfig();

  // ISystem:
  double GetFrameTime() const override;
  double GetCurrentTime() const override;
  std::int64_t GetTimeMillis() const override;
  Date GetCurrentDate() const override;
  void SetClipboardNarrowText(std::string_view text) override;
  void SetClipboardWideText(std::u16string_view text) override;
  std::u16string GetClipboardWideText() const override;
  std::optional<std::string> GetRegistryString(std::string_view path) const override;
  bool SetRegistryString(std::string_view path, std::string_view value) override;
  std::optional<int> GetRegistryInteger(std::string_view path) const override;
  bool SetRegistryInteger(std::string_view path, int value) override;
  bool DeleteRegistryKey(std::string_view path) override;
  void SetUserConfigFile(std::string_view file, std::string_view pathId) override;
  KeyValues* GetUserConfigFileData(std::string_view name, int dialogId) override;
  bool CommandLineParamExists(std::string_view name) const override;
  std::optional<std::string> GetCommandLineParamValue(std::string_view name) const override;
  std::string GetFullCommandLine() const override;
  bool ShellExecute(std::string_view verb, std::string_view target) override;
  // There are no drive letters here, just the one root.
  std::vector<std::string> GetAvailableDrives() const override { return {"/"}; }
  double GetFreeDiskSpace(std::string_view path) const override;
  std::optional<std::string> GetDesktopFolderPath() const override;
  bool CreateShortcut(std::string_view file, const Shortcut& shortcut) override;
  std::optional<Shortcut> GetShortcutTarget(std::string_view file) const override;
  bool ModifyShortcut(std::string_view file, const Shortcut& shortcut) override;

 private:
  IFileSystem* const& fileSystem_;  // Null until the runtime is given one.
  const Clock& clock_;
  Journal& journal_;
  Clipboard& clipboard_;
  std::optional<Date> date_;
  // The file name and path id say where `userConfig_` came from and where it is saved, so the
  // three must change together.
  std::string userConfigFile_;
  std::string userConfigPathId_;
  // Null until SetUserConfigFile is first called.
  KeyValuesPtr userConfig_;
};

}  // namespace skarl2::runtime
