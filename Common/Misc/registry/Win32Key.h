#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "Interfaces/Text.h"

namespace common {

// What the handles to one registry key share: its place in the store, whether it is in use, and
// the subkeys that have been reached. Locks are taken from the root downward.
class CWin32Key {
 public:
  class CPublicKey;

  enum class Reach { kOpen, kOpenOrCreate, kCreateNew };
  enum class Extent { kKeyAlone, kWholeTree };

  CWin32Key(std::string path, std::chrono::milliseconds patience)
      : path_(std::move(path)), patience_(patience) {}

  const std::string& GetPath() const { return path_; }
  std::string GetName() const { return path_.substr(path_.rfind('\\') + 1); }

  // How error texts name a subkey or a value.
  std::string Qualify(std::string_view name) const { return GetName() + '\\' + std::string(name); }

  bool SubKeyExists(std::string_view path) const;
  std::shared_ptr<CWin32Key> Walk(std::string_view path, Reach reach);
  void Delete(std::string_view path, Extent extent);

  // Waits for the present user to release the key; throws when that takes too long.
  void MarkInUse();
  void Release();

 private:
  std::string PathOf(std::string_view subKey) const { return path_ + '\\' + std::string(subKey); }
  std::shared_ptr<CWin32Key> Step(std::string_view name, Reach reach);
  void DeleteChild(std::string_view name, Extent extent);
  bool IsInUseHereOrBelow();

  const std::string path_;
  const std::chrono::milliseconds patience_;

  std::mutex childrenLock_;
  std::map<std::string, std::shared_ptr<CWin32Key>, text::LessNoCase> children_;

  std::mutex useLock_;
  std::condition_variable released_;
  bool inUse_ = false;
};

}  // namespace common
