#include "TovekUI/shared/RegistryValue.h"

#include "Interfaces/Text.h"
#include "skarl2/controls/core/Toolkit.h"

std::optional<std::string> RegistryValue::GetString() const {
  return skarl2::GetSystem()->GetRegistryString(path_);
}

std::optional<int> RegistryValue::GetInt() const {
  return skarl2::GetSystem()->GetRegistryInteger(path_);
}

bool RegistryValue::SetString(std::string_view value) const {
  return skarl2::GetSystem()->SetRegistryString(path_, value);
}

bool RegistryValue::SetInt(int value) const {
  return skarl2::GetSystem()->SetRegistryInteger(path_, value);
}

RegistryValue ClientValue(std::string_view name) {
  return RegistryValue(R"(HKEY_CURRENT_USER\Software\Quarn\Tovek\)" + std::string(name));
}

RegistryValue AppValue(int appId, std::string_view name) {
  return ClientValue("Apps\\" + std::to_string(appId) + '\\' + std::string(name));
}

std::string GetLanguage() {
  const std::string language = ClientValue("Language").GetString().value_or("");
  return language.empty() ? "english" : language;
}

int GetConnectionRate() {
  return text::ParseInt(ClientValue("Rate").GetString().value_or("3500"));
}
