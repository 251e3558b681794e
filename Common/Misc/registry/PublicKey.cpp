#include "Common/Misc/registry/PublicKey.h"

#include "Common/Misc/registry/RegistryExceptions.h"
#include "host/os/store/Registry.h"
#include "host/os/system/LastError.h"

namespace common {
namespace {

namespace store = os::registry;

[[noreturn]] void ThrowLastError(const std::string& message) {
  throw CWin32RegistryException(os::GetLastError(), message);
}

void Write(const CWin32Key& key, const std::string& name, const store::Value& value,
           const std::string& typeName, const std::string& shownValue) {
  if (!store::SetValue(key.GetPath(), name, value)) {
    ThrowLastError("Failed to set " + typeName + " value " + key.Qualify(name) + shownValue);
  }
}

template <typename T>
T Read(const CWin32Key& key, const std::string& name, const char* typeName) {
  const auto value = store::GetValue(key.GetPath(), name);
  if (!value) throw CValueDoesNotExistException(key.Qualify(name));
  const T* content = std::get_if<T>(&*value);
  if (!content) throw CTypeMismatchException(key.Qualify(name), typeName, "unknown");
  return *content;
}

}  // namespace

CWin32Key::CPublicKey::CPublicKey(std::shared_ptr<CWin32Key> key, Use use)
    : key_(std::move(key)), use_(use) {
  if (use_ == Use::kExclusive) key_->MarkInUse();
}

CWin32Key::CPublicKey::~CPublicKey() {
  if (use_ == Use::kExclusive) key_->Release();
}

KeyHandle CWin32Key::CPublicKey::Open(CWin32Key& parent, const std::string& path) try {
  return std::make_unique<CPublicKey>(parent.Walk(path, CWin32Key::Reach::kOpen), Use::kExclusive);
} catch (const CRegistryException& cause) {
  ThrowLastError("Failed to open key " + parent.Qualify(path) + "\nDetails: " + cause.what());
}

KeyHandle CWin32Key::CPublicKey::CreateSubKey(const std::string& path, bool failIfExists) try {
  const auto reach = failIfExists ? CWin32Key::Reach::kCreateNew : CWin32Key::Reach::kOpenOrCreate;
  return std::make_unique<CPublicKey>(key_->Walk(path, reach), Use::kExclusive);
} catch (const CRegistryException&) {
  ThrowLastError("Failed to create key " + key_->Qualify(path));
}

void CWin32Key::CPublicKey::DeleteSubKey(const std::string& path) {
  key_->Delete(path, CWin32Key::Extent::kKeyAlone);
}

void CWin32Key::CPublicKey::DeleteSubKeyTree(const std::string& path) {
  key_->Delete(path, CWin32Key::Extent::kWholeTree);
}

void CWin32Key::CPublicKey::SetBinaryValue(const std::string& name,
                                           std::span<const std::uint8_t> bytes) {
  Write(*key_, name, store::Binary(bytes.begin(), bytes.end()), "Binary", "");
}

void CWin32Key::CPublicKey::SetUnsignedNumberValue(const std::string& name, std::uint32_t number) {
  Write(*key_, name, number, "UnsignedNumber", " to " + std::to_string(number));
}

void CWin32Key::CPublicKey::SetStringValue(const std::string& name, const std::string& text) {
  Write(*key_, name, text, "String", " to " + text);
}

std::vector<std::uint8_t> CWin32Key::CPublicKey::GetBinaryValue(const std::string& name) const {
  return Read<store::Binary>(*key_, name, "binary");
}

std::uint32_t CWin32Key::CPublicKey::GetUnsignedNumberValue(const std::string& name) const {
  return Read<std::uint32_t>(*key_, name, "UnsignedNumber");
}

std::string CWin32Key::CPublicKey::GetStringValue(const std::string& name) const {
  const auto text = Read<std::string>(*key_, name, "string");
  return text.substr(0, text.find('\0'));
}

bool CWin32Key::CPublicKey::ValueExists(const std::string& name) const {
  return store::GetValue(key_->GetPath(), name).has_value();
}

void CWin32Key::CPublicKey::DeleteValue(const std::string& name) {
  if (!store::DeleteValue(key_->GetPath(), name)) {
    ThrowLastError("Failed to delete value " + key_->Qualify(name));
  }
}

CSubKeyIterator CWin32Key::CPublicKey::BeginSubKeys() const {
  return {key_, store::GetSubKeyNames(key_->GetPath())};
}

CValueIterator CWin32Key::CPublicKey::BeginValues() const {
  return {key_, store::GetValueNames(key_->GetPath())};
}

}  // namespace common
