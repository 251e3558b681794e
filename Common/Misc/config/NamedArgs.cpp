#include "Common/Misc/config/NamedArgs.h"

#include <ostream>

#include "Common/Inc/Assert.h"
#include "Common/Inc/Exceptions.h"
#include "Common/Misc/config/ConfigSyntax.h"
#include "Common/Misc/config/GetTokens.h"
#include "Common/Misc/config/StringConversion.h"
#include "host/os/processes/Environment.h"

namespace common {
namespace {

constexpr char kValueSeparators[] = " \t\r\n";
constexpr char kReplaceMark = '!';
constexpr char kVariableMark = '%';

void CheckName(std::string_view name) {
  CheckPreCondition(!name.empty(), "non-empty sName", "sName.length()");
}

[[noreturn]] void ThrowSyntaxError(const std::string& problem, std::string_view line) {
  throw CNamedArgsInsertException(problem + " in line: " + std::string(line));
}

// Resolves %VARIABLE%,default. A doubled '%' at the start stands for one.
std::string ExpandVariable(const std::string& value, std::string_view line) {
  const std::size_t close = value.find(kVariableMark, 1);
  if (close == value.npos) ThrowSyntaxError("Badly formed '%' value (only one '%')", line);
  if (close == 1) return value.substr(1);

  const std::string rest = value.substr(close + 1);
  if (!rest.starts_with(',')) ThrowSyntaxError("Badly formed '%' value (missing ,Default)", line);
  return os::GetEnvironment(value.substr(1, close - 1), os::EmptyVariable::kSet)
      .value_or(rest.substr(1));
}

// Takes the "=value" that follows a name off the front of `rest`.
std::string TakeValue(std::string_view& rest, std::string_view line) {
  SkipCharacters(rest, " \t\r");
  if (!SkipCharacters(rest, "=")) ThrowSyntaxError("Missing key/value separator ('=')", line);

  const auto value = GetNextToken(rest, kValueSeparators, kQuotes);
  if (!value || value->starts_with(kCommentMark)) ThrowSyntaxError("Missing value", line);
  return value->starts_with(kVariableMark) ? ExpandVariable(*value, line) : *value;
}

}  // namespace

void CNamedArgs::ParseArgsLine(std::string_view line) {
  std::string_view rest = line;
  while (const auto name = GetNextToken(rest, kNameSeparators, kQuotes)) {
    if (name->starts_with(kCommentMark)) return;
    if (name->empty()) ThrowSyntaxError("Missing name", line);
    Insert(*name, TakeValue(rest, line));
  }
}

void CNamedArgs::Insert(const std::string& name, const std::string& value) {
  CheckName(name);
  if (name.empty()) throw CNamedArgsInsertException("Failed to store named arg =" + value);

  if (const auto existing = Find(name); existing != values_.end()) {
    if (!name.starts_with(kReplaceMark)) {
      throw CNamedArgsInsertException("Failed to insert " + name + "=" + value +
                                      " - already defined to: " + existing->second);
    }
    Erase(name);
  }
  values_.emplace(name, value);
  cachedName_.clear();  // A lookup of the cached name may find the new entry now.
}

void CNamedArgs::InsertAll(const CNamedArgs& other) {
  for (const auto& [name, value] : other.values_)
    Insert(name, value);
}

// Every entry that a lookup of the name finds goes: "!x" and "!!x" may both be stored.
void CNamedArgs::Erase(std::string_view name) {
  for (auto entry = Find(name); entry != values_.end(); entry = Find(name)) {
    values_.erase(entry);
    cachedName_.clear();
  }
  CheckPostCondition(!IsDefined(name), "done erase", "! IsDefined(sName)");
}

bool CNamedArgs::IsDefined(std::string_view name) const {
  CheckName(name);
  if (name.empty()) return false;
  if (MatchesCachedName(name)) return true;

  const auto entry = Find(name);
  if (entry == values_.end()) return false;
  cachedName_ = name;
  cachedValue_ = entry->second;
  return true;
}

std::string CNamedArgs::GetValue(std::string_view name) const {
  if (!IsDefined(name)) {
    throw CNamedArgsUndefinedNameException("Tried to read undefined arg name: " +
                                           std::string(name));
  }
  return cachedValue_;
}

std::string CNamedArgs::GetValueOrEmpty(std::string_view name) const {
  return IsDefined(name) ? cachedValue_ : std::string();
}

std::uint32_t CNamedArgs::GetUIntInRange(std::string_view name, std::uint32_t defaultValue,
                                         std::uint32_t minimum, std::uint32_t maximum) const {
  const std::string text = GetValueOrEmpty(name);
  return RequireInRange(name, text.empty() ? defaultValue : LeadingUnsigned(text), minimum,
                        maximum);
}

bool CNamedArgs::GetOnOff(std::string_view name, bool defaultValue) const {
  const std::string text = GetValueOrEmpty(name);
  if (text.empty()) return defaultValue;
  if (text != "on" && text != "off") ThrowBadParameter(name, text);
  return text == "on";
}

void CNamedArgs::WriteToStream(std::ostream& stream) const {
  for (const auto& [name, value] : values_)
    stream << name << '=' << value << std::endl;
}

std::string CNamedArgs::GetAliasName(std::string_view name) {
  CheckName(name);
  return name.starts_with(kReplaceMark) ? std::string(name.substr(1))
                                        : kReplaceMark + std::string(name);
}

// A name's aliases are the name with one '!' less and with one '!' more: "!x" is found under "x"
// and under "!!x". The name itself comes first, then the shorter alias.
CNamedArgs::Values::const_iterator CNamedArgs::Find(std::string_view name) const {
  if (const auto entry = values_.find(name); entry != values_.end()) return entry;
  if (name.starts_with(kReplaceMark)) {
    if (const auto entry = values_.find(name.substr(1)); entry != values_.end()) return entry;
  }
  return values_.find(kReplaceMark + std::string(name));
}

// Only the name as it was looked up: an alias of it may lead to another entry.
bool CNamedArgs::MatchesCachedName(std::string_view name) const {
  return !cachedName_.empty() && cachedName_ == name;
}

}  // namespace common
