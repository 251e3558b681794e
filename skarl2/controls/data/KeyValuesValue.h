#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "Interfaces/Text.h"
#include "Interfaces/runtime/Color.h"

namespace skarl2 {

// A node's value as it stands, its text not copied; in the order of KeyValuesType.
using KeyValuesValue =
    std::variant<std::monostate, std::string_view, int, float, void*, std::u16string_view, Color>;

// What KeyValues's readers make of a value. A type that does not convert gives zero or null.
int ValueAsInt(const KeyValuesValue& value);
float ValueAsFloat(const KeyValuesValue& value);
void* ValueAsPtr(const KeyValuesValue& value);
Color ValueAsColor(const KeyValuesValue& value);
// Nothing for no value and for a colour.
std::optional<std::string> ValueAsString(const KeyValuesValue& value);
std::optional<std::u16string> ValueAsWString(const KeyValuesValue& value);

// Whether a lookup takes two key names as one: text::EqualsNoCase, inline where lookups are made.
inline bool IsSameKeyName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return x == y || text::ToLower(x) == text::ToLower(y);
         });
}

}  // namespace skarl2
