#include "Common/Misc/config/HierarhicalNamedArgs.h"

#include <istream>

#include "Common/Inc/Exceptions.h"
#include "Common/Misc/config/ConfigSyntax.h"
#include "Common/Misc/config/GetTokens.h"

namespace common {
namespace {

constexpr char kDot = '.';

[[noreturn]] void ThrowBadNamespace(std::string_view name) {
  throw CRuntimeError::Format("Bad HierarhicalNamedArgs namespace name: %s",
                              std::string(name).c_str());
}

void ValidateNamespace(std::string_view name) {
  if (name.starts_with(kDot) || name.ends_with(kDot)) ThrowBadNamespace(name);
}

}  // namespace

HierarhicalNamedArgs& HierarhicalNamedArgs::operator=(const HierarhicalNamedArgs& other) {
  if (this == &other) return *this;
  Namespaces copy = other.namespaces_;
  const std::lock_guard hold(lock_);
  namespaces_ = std::move(copy);
  visible_.clear();
  return *this;
}

void HierarhicalNamedArgs::ReadFromStream(std::istream& stream) {
  for (std::string line; std::getline(stream, line);)
    ReadLine(line);
}

void HierarhicalNamedArgs::ReadLine(std::string_view line) {
  std::string_view rest = line;
  const auto first = GetNextToken(rest, kNameSeparators, kQuotes);
  if (!first || first->starts_with(kCommentMark)) return;

  std::string_view next = rest;
  SkipCharacters(next, " \t");
  const bool isGlobal = next.starts_with('=');
  const CNamedArgs pairs(isGlobal ? line : rest);
  if (pairs.GetCount() == 0) return;
  const std::lock_guard hold(lock_);
  visible_.clear();
  namespaces_[isGlobal ? "" : *first].InsertAll(pairs);
}

CNamedArgs HierarhicalNamedArgs::CollectNamespace(std::string_view namespaceName) const {
  ValidateNamespace(namespaceName);
  CNamedArgs visible;
  for (std::size_t length = 0; length <= namespaceName.size(); ++length) {
    if (length != 0 && length != namespaceName.size() && namespaceName[length] != kDot) continue;
    const auto level = namespaces_.find(namespaceName.substr(0, length));
    if (level != namespaces_.end()) visible.InsertAll(level->second);
  }
  return visible;
}

const CNamedArgs& HierarhicalNamedArgs::Visible(std::string_view namespaceName) const {
  if (const auto known = visible_.find(namespaceName); known != visible_.end()) {
    return known->second;
  }
  return visible_.emplace(std::string(namespaceName), CollectNamespace(namespaceName))
      .first->second;
}

bool HierarhicalNamedArgs::IsDefined(std::string_view name) const {
  const auto [namespaceName, valueName] = SplitName(name);
  const std::lock_guard hold(lock_);
  return Visible(namespaceName).IsDefined(valueName);
}

std::string HierarhicalNamedArgs::GetValue(std::string_view name) const {
  const auto [namespaceName, valueName] = SplitName(name);
  const std::lock_guard hold(lock_);
  return Visible(namespaceName).GetValue(valueName);
}

void HierarhicalNamedArgs::SetValue(std::string_view name, const std::string& value) {
  const auto [namespaceName, valueName] = SplitName(name);
  ValidateNamespace(namespaceName);
  const std::lock_guard hold(lock_);
  visible_.clear();
  namespaces_[namespaceName].Insert(valueName, value);
}

HierarhicalNamedArgs::DottedName HierarhicalNamedArgs::SplitName(std::string_view name) {
  const std::size_t dot = name.rfind(kDot);
  if (dot == name.npos) return {"", std::string(name)};
  if (name.ends_with(kDot)) ThrowBadNamespace(name);
  return {std::string(name.substr(0, dot)), std::string(name.substr(dot + 1))};
}

}  // namespace common
