#include "Common/Misc/registry/RegistryIterators.h"

#include "Common/Misc/registry/PublicKey.h"
#include "Common/Misc/registry/RegistryExceptions.h"
#include "host/os/store/Registry.h"

namespace common {
namespace {

constexpr std::uint32_t kErrorNoMoreItems = 259;

}  // namespace

CRegistryIterator::CRegistryIterator(std::shared_ptr<CWin32Key> key, std::vector<std::string> names)
    : key_(std::move(key)), walk_(std::make_shared<Walk>(Walk{std::move(names)})) {}

void CRegistryIterator::operator++() {
  if (!IsAtEnd()) ++walk_->position;
}

bool CRegistryIterator::operator==(const CRegistryIterator& other) const {
  if (IsAtEnd() || other.IsAtEnd()) return IsAtEnd() == other.IsAtEnd();
  return walk_->position == other.walk_->position;
}

const std::string& CRegistryIterator::NameOfEntry(const char* kind) const {
  if (IsAtEnd()) ThrowNoEntry(kind);
  return walk_->names[walk_->position];
}

void CRegistryIterator::ThrowNoEntry(const char* kind) const {
  throw CWin32RegistryException(kErrorNoMoreItems, std::string("Failed to query ") + kind +
                                                       " of key " + (key_ ? key_->GetName() : ""));
}

KeyHandle CSubKeyIterator::OpenKey() const {
  const std::string name = GetName();
  return CWin32Key::CPublicKey::Open(Key(), name);
}

CRegistryValue CValueIterator::GetValue() const {
  const std::string name = GetName();
  const auto value = os::registry::GetValue(Key().GetPath(), name);
  if (!value) ThrowNoEntry("value");
  return std::visit([&](const auto& content) { return CRegistryValue(name, content); }, *value);
}

}  // namespace common
