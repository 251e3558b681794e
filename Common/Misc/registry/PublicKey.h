#pragma once

#include <memory>

#include "Common/Misc/registry/IKey.h"
#include "Common/Misc/registry/Win32Key.h"

namespace common {

// What callers hold of a key of the system's registry.
class CWin32Key::CPublicKey : public IKey {
 public:
  // An exclusive handle marks its key in use for as long as it lives. Those to a root are shared.
  enum class Use { kExclusive, kShared };

  CPublicKey(std::shared_ptr<CWin32Key> key, Use use);
  ~CPublicKey() override;
  CPublicKey(const CPublicKey&) = delete;
  CPublicKey& operator=(const CPublicKey&) = delete;

  static KeyHandle Open(CWin32Key& parent, const std::string& path);

  // IKey:
  std::string GetName() const override { return key_->GetName(); }
  KeyHandle CreateSubKey(const std::string& path, bool failIfExists) override;
  KeyHandle OpenSubKey(const std::string& path) override { return Open(*key_, path); }
  bool SubKeyExists(const std::string& path) const override { return key_->SubKeyExists(path); }
  void DeleteSubKey(const std::string& path) override;
  void DeleteSubKeyTree(const std::string& path) override;
  void SetBinaryValue(const std::string& name, std::span<const std::uint8_t> bytes) override;
  void SetUnsignedNumberValue(const std::string& name, std::uint32_t number) override;
  void SetStringValue(const std::string& name, const std::string& text) override;
  std::vector<std::uint8_t> GetBinaryValue(const std::string& name) const override;
  std::uint32_t GetUnsignedNumberValue(const std::string& name) const override;
  std::string GetStringValue(const std::string& name) const override;
  bool ValueExists(const std::string& name) const override;
  void DeleteValue(const std::string& name) override;
  CSubKeyIterator BeginSubKeys() const override;
  CValueIterator BeginValues() const override;

 private:
  const std::shared_ptr<CWin32Key> key_;
  const Use use_;
};

}  // namespace common
