#pragma once

#include <string>
#include <string_view>

namespace skarl2 {
class ComboBox;
}

// For combo boxes whose items carry the text to be stored under a key of their user data.

// Activates the first item with that text, in any case, or else the first item of all.
void ChooseItem(skarl2::ComboBox& combo, std::string_view key, std::string_view value);
std::string GetChoice(const skarl2::ComboBox& combo, std::string_view key,
                      std::string_view fallback = {});
