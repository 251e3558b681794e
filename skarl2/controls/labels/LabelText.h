#pragma once

#include <string>
#include <string_view>

#include "Interfaces/Text.h"

namespace skarl2 {

// A name or a path in the form that a label shows unchanged, without taking an "&" for a hotkey.
inline std::string AsLabelText(std::string_view plain) {
  return text::ReplaceAll(plain, "&", "&&");
}

}  // namespace skarl2
