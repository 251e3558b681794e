#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Common/Inc/ThreadSafeCountedPtr.h"
#include "Common/Misc/registry/RegistryValue.h"

namespace common {

class CWin32Key;
class IKey;
using KeyHandle = ThreadSafeCountedPtr<IKey>;

// A position among the names that a key had when the walk began. Copies share it, so advancing one
// advances all. One made without a key is at the end.
class CRegistryIterator {
 public:
  CRegistryIterator() = default;
  CRegistryIterator(std::shared_ptr<CWin32Key> key, std::vector<std::string> names);

  void operator++();
  bool operator==(const CRegistryIterator& other) const;

 protected:
  // At the end these throw the failure to query a `kind` of entry.
  const std::string& NameOfEntry(const char* kind) const;
  [[noreturn]] void ThrowNoEntry(const char* kind) const;

  CWin32Key& Key() const { return *key_; }

 private:
  struct Walk {
    std::vector<std::string> names;
    std::size_t position = 0;
  };

  bool IsAtEnd() const { return !walk_ || walk_->position == walk_->names.size(); }

  std::shared_ptr<CWin32Key> key_;
  std::shared_ptr<Walk> walk_;
};

class CSubKeyIterator : public CRegistryIterator {
 public:
  using CRegistryIterator::CRegistryIterator;

  std::string GetName() const { return NameOfEntry("subkey"); }
  KeyHandle OpenKey() const;
};

class CValueIterator : public CRegistryIterator {
 public:
  using CRegistryIterator::CRegistryIterator;

  std::string GetName() const { return NameOfEntry("value"); }
  CRegistryValue GetValue() const;
  std::string GetText() const { return GetValue().GetText(); }
};

}  // namespace common
