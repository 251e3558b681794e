#include "TovekUI/shared/SafeNames.h"

#include "host/os/files/Paths.h"

bool IsSafeName(std::string_view name) {
  return os::IsPlainName(name) && name.find('"') == std::string_view::npos;
}

std::string MakeSafeName(std::string_view name) {
  // A letter by itself is safe unless it is one of these, or a control character.
  constexpr std::string_view kUnsafe = "/\\\":";
  std::string safe;
  safe.reserve(name.size());
  for (const char c : name) {
    const bool keep = c == '.' ? !safe.empty() && !safe.ends_with('.')
                               : static_cast<unsigned char>(c) >= ' ' &&
                                     kUnsafe.find(c) == std::string_view::npos;
    if (keep) safe += c;
  }
  return IsSafeName(safe) ? safe : std::string();
}

std::optional<std::string> MakeModArguments(std::string_view modFolder) {
  if (!IsSafeName(modFolder)) return std::nullopt;
  const std::string quote = modFolder.find(' ') == std::string_view::npos ? "" : "\"";
  return "-game " + quote + std::string(modFolder) + quote;
}
