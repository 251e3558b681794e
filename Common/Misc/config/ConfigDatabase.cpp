#include "Common/Misc/config/ConfigDatabase.h"

#include <fstream>
#include <sstream>

#include "Common/Inc/Exceptions.h"
#include "Common/Misc/config/StringConversion.h"
#include "Common/Misc/files/NativePath.h"

namespace common {
namespace {

bool CheckNameToRead(std::string_view name) {
  CheckPreCondition(!name.empty(), "NonNUllName", "strlen(cszName) > 0");
  return !name.empty();
}

}  // namespace

CConfigDatabase::CConfigDatabase(const std::string& pathOrText, ConfigSource source) {
  if (source == ConfigSource::kText) {
    std::istringstream text(pathOrText);
    store_.ReadFromStream(text);
    return;
  }
  std::ifstream file(NativePath(pathOrText));
  store_.ReadFromStream(file);
  if (!file.is_open() || file.bad()) {
    throw CRuntimeError::Format("Failed to open config file %s", pathOrText.c_str());
  }
}

bool CConfigDatabase::IsDefined(std::string_view name) const {
  return CheckNameToRead(name) && store_.IsDefined(name);
}

CNamedArgs CConfigDatabase::GetNamespaceArgs(std::string_view namespaceName) const {
  return store_.CollectNamespace(namespaceName);
}

std::string CConfigDatabase::GetValueText(std::string_view name) const {
  return IsDefined(name) ? store_.GetValue(name) : std::string();
}

void CConfigDatabase::SetValueText(std::string_view name, const std::string& value) {
  RequirePreCondition(!name.empty(), "NonNullName", "!sName.empty()");
  CheckPreCondition(!value.empty(), "NonNullValue", "!sValue.empty()");
  store_.SetValue(name, value);
}

ThreadSafeCountedPtr<CConfigTree> CConfigDatabase::CreateSubTree(std::string_view name) const {
  return std::make_unique<CConfigDatabase>(GetNamespaceArgs(name));
}

std::optional<std::string> CConfigDatabase::GetString(std::string_view name) const {
  std::string text = GetValueText(name);
  return text.empty() ? std::nullopt : std::optional(std::move(text));
}

std::optional<std::int32_t> CConfigDatabase::GetInt(std::string_view name) const {
  const auto text = GetString(name);
  return text ? std::optional(StringToSigned(*text)) : std::nullopt;
}

std::optional<std::uint32_t> CConfigDatabase::GetUInt(std::string_view name) const {
  const auto text = GetString(name);
  return text ? std::optional(StringToUnsigned(*text)) : std::nullopt;
}

std::optional<bool> CConfigDatabase::GetBool(std::string_view name) const {
  const auto text = GetString(name);
  return text ? std::optional(text == "on" || text == "yes" || text == "1") : std::nullopt;
}

void CConfigDatabase::SetString(std::string_view name, const std::string& value) {
  SetValueText(name, value);
}

void CConfigDatabase::SetUInt(std::string_view name, std::uint32_t value) {
  SetValueText(name, std::to_string(value));
}

}  // namespace common
