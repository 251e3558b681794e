#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Shortcuts, as the desktop's ".desktop" files.
namespace os {

inline constexpr std::string_view kShortcutExtension = ".desktop";

struct DesktopEntry {
  std::string name;
  std::string target;
  std::string arguments;  // As `SplitCommandLine` reads them.
  std::string workingDirectory;
  std::string icon;
  std::string urlScheme;  // When set, the desktop passes such links as a last argument.

  bool operator==(const DesktopEntry&) const = default;
};

// The file of a shortcut: resolved, with a ".lnk" ending replaced by ours and its name cut at a
// letter where it would be longer than a file name may be.
std::filesystem::path ShortcutFile(std::string_view path);

// A file that would not change is left alone.
bool WriteDesktopEntry(const std::filesystem::path& file, const DesktopEntry& entry);
std::optional<DesktopEntry> ReadDesktopEntry(const std::filesystem::path& file);

// Shows the desktop a registry value that has just been set, if it is a URL protocol's open
// command or a program to run at log-on. The registry calls it.
void MirrorRegistryValue(std::string_view key, std::string_view name, std::string_view command);

}  // namespace os
