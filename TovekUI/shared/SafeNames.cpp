#include "TovekUI/shared/SafeNames.h"

#include <algorithm>
#include <filesystem>

#include "Interfaces/Text.h"

namespace {

bool IsForbidden(char c) {
  return c == '/' || c == '\\' || c == '"' || static_cast<unsigned char>(c) < ' ';
}

// In lower case, without "." and ".." steps, and ending with a slash.
std::string Comparable(std::string_view path) {
  const std::filesystem::path folder = text::ToLower(text::ReplaceAll(path, "\\", "/")) + '/';
  return folder.lexically_normal().string();
}

}  // namespace

bool IsSafeName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && std::ranges::none_of(name, IsForbidden);
}

std::string MakeSafeName(std::string_view name) {
  std::string safe(name);
  std::erase_if(safe, [](char c) { return c == ':' || IsForbidden(c); });
  return IsSafeName(safe) ? safe : std::string();
}

bool IsInsideFolder(std::string_view path, std::string_view folder) {
  return !folder.empty() && Comparable(path).starts_with(Comparable(folder));
}

std::optional<std::string> MakeModArguments(std::string_view modFolder) {
  if (!IsSafeName(modFolder)) return std::nullopt;
  const std::string quote = modFolder.find(' ') == std::string_view::npos ? "" : "\"";
  return "-game " + quote + std::string(modFolder) + quote;
}
