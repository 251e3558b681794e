#include "Common/Misc/config/ConfigTree.h"

#include "Common/Misc/config/ConfigSyntax.h"

namespace common {

std::uint32_t CConfigTree::GetUIntInRange(std::string_view name, std::uint32_t defaultValue,
                                          std::uint32_t minimum, std::uint32_t maximum) const {
  return RequireInRange(name, GetUInt(name).value_or(defaultValue), minimum, maximum);
}

std::string CConfigTree::GetStringMaxLength(std::string_view name, const std::string& defaultValue,
                                            std::size_t maxLength) const {
  std::string value = GetString(name).value_or(defaultValue);
  if (maxLength != 0 && value.size() > maxLength) ThrowBadParameter(name, value);
  return value;
}

bool CConfigTree::GetBoolStrict(std::string_view name, bool defaultValue) const {
  return GetBool(name).value_or(defaultValue);
}

std::string CConfigTree::GetStringOrEmpty(std::string_view name) const {
  return GetString(name).value_or("");
}

}  // namespace common
