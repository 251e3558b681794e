/*
 * Finds a player's saves and settings in a retail installation and brings them into the folder of
 * the installed game. PlanCopyJobs records what exists as jobs in the session, and CarryOver later
 * performs one job, by copying or by moving. PickRetailLanguage is separate and adjusts the client
 * language for one retail edition.
 */
#include "TovekUI/games/install/RetailFiles.h"

#include "Interfaces/Text.h"
#include "TovekUI/document/TovekDoc.h"
#include "TovekUI/shared/AcquisitionSession.h"
#include "TovekUI/shared/RegistryValue.h"
#include "TovekUI/shared/SafeNames.h"
#include "host/os/files/FileCopy.h"
#include "host/os/files/Files.h"
#include "host/os/files/Paths.h"

namespace fs = std::filesystem;

namespace {

struct CustomContent {
  const char* kind;
  const char* name;
};
constexpr CustomContent kCustomContent[] = {{"savegames", "save"}, {"config", "config.cfg"}};

bool Exists(const fs::path& path) {
  std::error_code error;
  // Looks at a link itself, not its target, so a dangling link counts as present and is not
  // written over.
  return fs::exists(fs::symlink_status(path, error));
}

bool CopyMissingFiles(const fs::path& origin, const fs::path& destination) {
  std::error_code error;
  if (fs::is_regular_file(origin, error)) {
    // A file that is already at the destination is kept and counts as success.
    return Exists(destination) || os::CopyToNewFile(origin, destination);
  }
  if (!fs::is_directory(fs::symlink_status(origin, error))) return true;  // Such as a folder link.

  if (!os::MakeFolders(destination)) return false;
  bool copied = true;
  for (fs::directory_iterator entry(origin, error), end; entry != end; entry.increment(error)) {
    const std::string name = entry->path().filename();
    if (name.starts_with('.')) continue;
    // Uses &= so that one failed entry is remembered while the others are still copied.
    copied &= CopyMissingFiles(entry->path(), os::ResolvePath(name, destination));
  }
  return copied && !error;
}

// From a file of "[section]" and "key=value" lines; empty when it has none.
std::string_view FindSetting(std::string_view file, std::string_view section,
                             std::string_view key) {
  bool inSection = false;
  for (std::string_view line : text::Split(file, '\n')) {
    line = text::Trim(line);
    const std::size_t equals = line.find('=');
    if (line.starts_with('[')) {
      // For "[Ident]" the bracket is found at 6, so 5 characters from position 1 give "Ident".
      // Each header replaces the last, which ends the section before it.
      inSection = text::EqualsNoCase(line.substr(1, line.find(']') - 1), section);
    } else if (inSection && equals != line.npos &&
               text::EqualsNoCase(text::Trim(line.substr(0, equals)), key)) {
      // The result points into the file's text, which must outlive it.
      return text::Trim(line.substr(equals + 1));
    }
  }
  return {};
}

}  // namespace

void PlanCopyJobs(CAcquisitionSession& session) {
  // Planning runs again at every change of choice, and without this the jobs would pile up.
  session.ClearCopyJobs();
  if (session.GetRetailFolder().empty()) return;
  for (const int appId : session.GetApps()) {
    const CGameInfo* game = GetTovekDoc().FindGame(appId);
    // The name becomes part of a path on disk, so a game whose name fails the test gets no jobs.
    if (!game || !IsSafeName(game->GetGameDir())) continue;
    for (const auto& [kind, name] : kCustomContent) {
      // Kept relative, as in "mygame/save", and joined to the app's own folder only in CarryOver,
      // which fails the job if that folder is still unknown.
      const std::string place = std::string(game->GetGameDir()) + '/' + name;
      const fs::path origin = os::ResolvePath(place, session.GetRetailFolder());
      if (!Exists(origin)) continue;
      session.AddCopyJob({.kind = kind, .origin = origin, .appId = appId, .destination = place});
    }
  }
}

bool CarryOver(const AcquisitionCopyJob& job, bool copy) {
  // Content that has gone since the planning leaves nothing to do and is no failure.
  if (!Exists(job.origin)) return true;
  const CGameInfo* game = GetTovekDoc().FindGame(job.appId);
  if (!game || game->GetAppDir().empty()) return false;
  const fs::path destination = os::ResolvePath(job.destination, game->GetAppDir());
  // Tested before any folder is made, so a destination outside the app's folder leaves no trace on
  // disk.
  if (!os::IsInsideFolder(destination, game->GetAppDir())) return false;

  if (!os::MakeFolders(destination.parent_path())) return false;
  return copy ? CopyMissingFiles(job.origin, destination)
              : os::RenameToNewName(job.origin, destination);
}

// Changes the language only if the subscription, the current language and the title in the
// edition's file all match; a missing registry value or file leaves it as it is.
void PickRetailLanguage(const CAcquisitionSession& session) {
  if (session.GetSubscriptionId() != CTovekDoc::GetHoskarSubscriptionId() ||
      !text::EqualsNoCase(GetLanguage(), "korean")) {
    return;
  }
  const auto folder =
      RegistryValue(R"(HKEY_CURRENT_USER\Software\Quarn\Hoskar\InstallPath)").GetString();
  if (!folder || folder->empty()) return;
  const auto edition = os::ReadFile(os::ResolvePath(*folder + "/calvoren.inf"));
  if (edition && text::EqualsNoCase(FindSetting(*edition, "Ident", "ShortTitle"), "HOSKARKRA")) {
    ClientValue("Language").SetString("koreana");
  }
}
