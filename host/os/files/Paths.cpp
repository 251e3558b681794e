/*
 * Finds files on a case-sensitive disk from paths written with either slash and any case, and
 * compares paths by where they really lead. `ResolvePath` corrects one component at a time,
 * listing a folder only when the exact spelling does not fit. `FindFiles` resolves the folder part
 * that way and filters its listing by the wildcard. Failures are not reported: they leave a
 * spelling as it was or a list short.
 */
#include "host/os/files/Paths.h"

#include <algorithm>

#include "Interfaces/Text.h"

namespace os {

namespace fs = std::filesystem;

namespace {

std::vector<fs::directory_entry> ListFolder(const fs::path& folder) {
  std::vector<fs::directory_entry> entries;
  std::error_code error;
  for (fs::directory_iterator entry(folder.empty() ? "." : folder, error), end;
       !error && entry != end; entry.increment(error)) {
    entries.push_back(*entry);
  }
  return entries;
}

// Names that differ only in case fall back to an exact comparison, "A.txt" before "a.txt", so the
// order does not depend on the listing.
bool ComesFirst(const fs::directory_entry& a, const fs::directory_entry& b) {
  const int order = text::CompareNoCase(a.path().native(), b.path().native());
  return order != 0 ? order < 0 : a < b;
}

fs::path ResolveComponent(const fs::path& folder, std::string_view name, bool mustBeFolder) {
  // An inner component must lead to a folder, through links if need be. The last one only has to
  // be there, so a broken link fits too.
  const auto fits = [&](const fs::path& path) {
    std::error_code ignored;
    return mustBeFolder ? fs::is_directory(path, ignored)
                        : fs::exists(fs::symlink_status(path, ignored));
  };
  if (fits(folder / name)) return folder / name;

  fs::path best;
  for (const fs::directory_entry& entry : ListFolder(folder)) {
    const fs::path spelling = entry.path().filename();
    if (!text::EqualsNoCase(spelling.native(), name) || !fits(entry.path())) continue;
    // Of several spellings the lowest by bytes wins, "DATA" before "Data", whatever order the disk
    // lists them in.
    if (best.empty() || spelling < best) best = spelling;
  }
  return best.empty() ? folder / name : folder / best;
}

std::string WithForwardSlashes(std::string_view path) {
  return text::ReplaceAll(path, "\\", "/");
}

}  // namespace

fs::path ResolvePath(std::string_view path, const fs::path& base) {
  const std::string spelled = WithForwardSlashes(path);
  fs::path resolved = spelled.starts_with('/') ? "/" : base;
  const std::vector<std::string_view> components = text::Split(spelled, '/');
  for (const std::string_view& name : components) {
    if (name.empty() || name == ".") continue;
    // The address tells which component is the last, so `name` must stay a reference into the
    // vector.
    resolved = ResolveComponent(resolved, name, /*mustBeFolder=*/&name != &components.back());
  }
  // A path such as "." adds no component; it becomes "." again rather than an empty path.
  return resolved.empty() && !path.empty() ? "." : resolved;
}

// After a mismatch only the latest star is retried, taking one byte more. For "abcbd" and "a*bd"
// the star first takes nothing, "bd" fails at "c", and it grows to "bc" before "bd" fits.
bool MatchesWildcard(std::string_view name, std::string_view wildcard) {
  if (wildcard == "*.*") return true;
  constexpr std::size_t kNoStar = std::string_view::npos;
  std::size_t inName = 0, inWildcard = 0;
  std::size_t afterStar = kNoStar, starEnd = 0;
  while (inName < name.size()) {
    const char wanted = inWildcard < wildcard.size() ? wildcard[inWildcard] : '\0';
    if (wanted == '*') {
      afterStar = ++inWildcard;
      starEnd = inName;
    } else if (wanted == '?' || (wanted && text::ToLower(wanted) == text::ToLower(name[inName]))) {
      ++inName;
      ++inWildcard;
    } else if (afterStar != kNoStar) {
      inWildcard = afterStar;
      inName = ++starEnd;
    } else {
      return false;
    }
  }
  // What is left of the wildcard may only be stars: "a" matches "a**" but not "a?".
  return wildcard.find_first_not_of('*', inWildcard) == std::string_view::npos;
}

std::vector<fs::directory_entry> FindFiles(std::string_view wildcard, const fs::path& base) {
  const std::size_t nameStart = wildcard.find_last_of("/\\") + 1;
  std::vector<fs::directory_entry> entries =
      ListFolder(ResolvePath(wildcard.substr(0, nameStart), base));
  std::erase_if(entries, [&](const fs::directory_entry& entry) {
    return !MatchesWildcard(entry.path().filename().native(), wildcard.substr(nameStart));
  });
  std::ranges::sort(entries, ComesFirst);
  return entries;
}

bool IsInsideFolder(const fs::path& path, const fs::path& folder) {
  if (path.empty() || folder.empty()) return false;
  const fs::path relative = CanonicalPath(path).lexically_relative(CanonicalPath(folder));
  // Seen from "/a/b", "/a/bc" is "../bc" and so outside, though its text begins alike; the folder
  // itself is ".".
  return !relative.empty() && *relative.begin() != "..";
}

fs::path CanonicalPath(const fs::path& path) {
  std::error_code ignored;
  return fs::weakly_canonical(fs::absolute(path, ignored), ignored);
}

// The shortcut needs a normal path whose last component is no link; then only the parent has links
// to follow. Anything else is resolved in full.
fs::path CanonicalPaths::Of(const fs::path& path) {
  std::error_code error;
  const fs::path absolute = fs::absolute(path, error);
  const fs::path name = absolute.filename();
  // Only the last component is looked at here; a missing one stays as it is spelled.
  const bool plain = !error && absolute == absolute.lexically_normal() && !name.empty() &&
                     !fs::is_symlink(fs::symlink_status(absolute, error));
  if (!plain) return CanonicalPath(absolute);
  // A parent's result is kept as long as this object, so links that change later go unnoticed.
  const auto [parent, isNew] = parents_.try_emplace(absolute.parent_path());
  if (isNew) parent->second = CanonicalPath(parent->first);
  return parent->second / name;
}

bool IsPlainName(std::string_view name) {
  // Taken as unsigned, bytes of UTF-8 text from 0x80 up do not count as control characters.
  const auto isUnsafe = [](unsigned char c) { return c < ' ' || c == '/' || c == '\\'; };
  return !name.empty() && name != "." && name.find("..") == std::string_view::npos &&
         std::ranges::none_of(name, isUnsafe);
}

}  // namespace os
