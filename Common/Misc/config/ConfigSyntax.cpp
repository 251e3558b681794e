#include "Common/Misc/config/ConfigSyntax.h"

#include <string>

#include "Common/Inc/Exceptions.h"

namespace common {

void ThrowBadParameter(std::string_view name, std::string_view value) {
  throw CRuntimeError::Format("Bad config parameter: %s %s", std::string(name).c_str(),
                              std::string(value).c_str());
}

std::uint32_t RequireInRange(std::string_view name, std::uint32_t value, std::uint32_t minimum,
                             std::uint32_t maximum) {
  if (value < minimum || value > maximum) ThrowBadParameter(name, std::to_string(value));
  return value;
}

}  // namespace common
