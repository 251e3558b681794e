#include "TovekUI/shared/SafeNames.h"

#include "host/os/Paths.h"

bool IsSafeName(std::string_view name) {
  return os::IsPlainName(name) && name.find('"') == std::string_view::npos;
}

std::string MakeSafeName(std::string_view name) {
  std::string safe;
  for (const char c : name) {
    const bool keep =
        c == '.' ? !safe.empty() && !safe.ends_with('.') : c != ':' && IsSafeName({&c, 1});
    if (keep) safe += c;
  }
  return IsSafeName(safe) ? safe : std::string();
}

std::optional<std::string> MakeModArguments(std::string_view modFolder) {
  if (!IsSafeName(modFolder)) return std::nullopt;
  const std::string quote = modFolder.find(' ') == std::string_view::npos ? "" : "\"";
  return "-game " + quote + std::string(modFolder) + quote;
}
