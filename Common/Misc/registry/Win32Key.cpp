#include "Common/Misc/registry/Win32Key.h"

#include "Common/Misc/registry/RegistryExceptions.h"
#include "host/os/LastError.h"
#include "host/os/Registry.h"

namespace common {
namespace {

namespace store = os::registry;

[[noreturn]] void ThrowLastError(const std::string& message) {
  throw CWin32RegistryException(os::GetLastError(), message);
}

void Write(const CKeyNode& key, const std::string& name, const store::Value& value,
           const std::string& typeName, const std::string& shownValue) {
  if (!store::SetValue(key.GetPath(), name, value)) {
    ThrowLastError("Failed to set " + typeName + " value " + key.Qualify(name) + shownValue);
  }
}

template <typename T>
T Read(const CKeyNode& key, const std::string& name, const char* typeName) {
  const auto value = store::GetValue(key.GetPath(), name);
  if (!value) throw CValueDoesNotExistException(key.Qualify(name));
  const T* content = std::get_if<T>(&*value);
  if (!content) throw CTypeMismatchException(key.Qualify(name), typeName, "unknown");
  return *content;
}

}  // namespace

CWin32Key::CWin32Key(std::shared_ptr<CKeyNode> node, Use use) : node_(std::move(node)), use_(use) {
  if (use_ == Use::kExclusive) node_->MarkInUse();
}

CWin32Key::~CWin32Key() {
  if (use_ == Use::kExclusive) node_->Release();
}

KeyHandle CWin32Key::Open(CKeyNode& parent, const std::string& path) try {
  return std::make_unique<CWin32Key>(parent.Walk(path, CKeyNode::Reach::kOpen), Use::kExclusive);
} catch (const CRegistryException& cause) {
  ThrowLastError("Failed to open key " + parent.Qualify(path) + "\nDetails: " + cause.what());
}

KeyHandle CWin32Key::CreateSubKey(const std::string& path, bool failIfExists) try {
  const auto reach = failIfExists ? CKeyNode::Reach::kCreateNew : CKeyNode::Reach::kOpenOrCreate;
  return std::make_unique<CWin32Key>(node_->Walk(path, reach), Use::kExclusive);
} catch (const CRegistryException&) {
  ThrowLastError("Failed to create key " + node_->Qualify(path));
}

void CWin32Key::DeleteSubKey(const std::string& path) {
  node_->Delete(path, CKeyNode::Extent::kKeyAlone);
}

void CWin32Key::DeleteSubKeyTree(const std::string& path) {
  node_->Delete(path, CKeyNode::Extent::kWholeTree);
}

void CWin32Key::SetBinaryValue(const std::string& name, std::span<const std::uint8_t> bytes) {
  Write(*node_, name, store::Binary(bytes.begin(), bytes.end()), "Binary", "");
}

void CWin32Key::SetUnsignedNumberValue(const std::string& name, std::uint32_t number) {
  Write(*node_, name, number, "UnsignedNumber", " to " + std::to_string(number));
}

void CWin32Key::SetStringValue(const std::string& name, const std::string& text) {
  Write(*node_, name, text, "String", " to " + text);
}

std::vector<std::uint8_t> CWin32Key::GetBinaryValue(const std::string& name) const {
  return Read<store::Binary>(*node_, name, "binary");
}

std::uint32_t CWin32Key::GetUnsignedNumberValue(const std::string& name) const {
  return Read<std::uint32_t>(*node_, name, "UnsignedNumber");
}

std::string CWin32Key::GetStringValue(const std::string& name) const {
  const auto text = Read<std::string>(*node_, name, "string");
  return text.substr(0, text.find('\0'));
}

bool CWin32Key::ValueExists(const std::string& name) const {
  return store::GetValue(node_->GetPath(), name).has_value();
}

void CWin32Key::DeleteValue(const std::string& name) {
  if (!store::DeleteValue(node_->GetPath(), name)) {
    ThrowLastError("Failed to delete value " + node_->Qualify(name));
  }
}

CSubKeyIterator CWin32Key::BeginSubKeys() const {
  return {node_, store::GetSubKeyNames(node_->GetPath())};
}

CValueIterator CWin32Key::BeginValues() const {
  return {node_, store::GetValueNames(node_->GetPath())};
}

}  // namespace common
