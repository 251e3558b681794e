#include "skarl2/controls/layout/LayoutCheck.h"

#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "Interfaces/Text.h"

namespace skarl2 {
namespace {

// As far as a panel's settings place or size it, in unscaled pixels.
constexpr int kLargestWindow = 32'767;

bool FitsAWindow(const KeyValues& control, std::string_view key) {
  const std::optional<std::string> setting =
      control.FindKey(key) ? std::optional(control.PeekString(key)) : std::nullopt;
  if (!setting) return true;
  std::string_view number = text::Trim(*setting);
  // A place may be counted from the far edge or the middle.
  if (text::StartsWithNoCase(number, "r") || text::StartsWithNoCase(number, "c"))
    number.remove_prefix(1);
  return std::abs(static_cast<long long>(text::ParseInt(number))) <= kLargestWindow;
}

}  // namespace

bool IsSoundLayout(const KeyValues& layout) {
  for (const KeyValues& control : layout.SubKeys()) {
    if (!control.GetFirstSubKey()) continue;
    for (const std::string_view key : {"xpos", "ypos", "wide", "tall"}) {
      if (!FitsAWindow(control, key)) return false;
    }
  }
  return true;
}

}  // namespace skarl2
