#pragma once

#include <string>

#include "Common/Misc/registry/IKey.h"

namespace common {

// Is led through a tree of keys by IKey::Accept.
class IVisitor {
 public:
  virtual ~IVisitor() = default;

  virtual void EnterKey(IKey&) {}
  virtual void VisitValue(const CRegistryValue& value) = 0;
  virtual void LeaveKey(IKey&) {}
};

// A visitor that knows where it is.
class CPathVisitor : public IVisitor {
 public:
  // With a backslash after each key.
  const std::string& GetPath() const { return path_; }

  // IVisitor:
  void EnterKey(IKey& key) override { path_ += key.GetName() + '\\'; }
  void LeaveKey(IKey& key) override { path_.resize(path_.size() - key.GetName().size() - 1); }

 private:
  std::string path_;
};

}  // namespace common
