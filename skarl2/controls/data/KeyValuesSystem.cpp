#include "skarl2/controls/data/KeyValuesSystem.h"

#include <deque>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Interfaces/Text.h"
#include "skarl2/controls/data/KeyValues.h"

namespace skarl2 {
namespace {

class KeyValuesSystem final : public IKeyValuesSystem {
 public:
  bool RegisterSizeofKeyValues(std::size_t size) override { return size == sizeof(KeyValues); }

  // The allocator already keeps per-thread pools of small blocks; one of ours would only add a
  // lock.
  void* AllocKeyValuesMemory(std::size_t size) override { return ::operator new(size); }
  void FreeKeyValuesMemory(void* memory) override { ::operator delete(memory); }

  const KeyName& InternName(std::string_view name) override {
    {
      std::shared_lock lock(mutex_);
      if (const KeyName* known = FindSpelling(name)) return *known;
    }
    std::unique_lock lock(mutex_);
    const KeyName* known = FindSpelling(name);
    return known ? *known : AddSpelling(name);
  }

  KeySymbol GetSymbolForString(std::string_view name) override { return InternName(name).symbol; }

  KeySymbol FindSymbol(std::string_view name) const override {
    std::shared_lock lock(mutex_);
    if (const KeyName* known = FindSpelling(name)) return known->symbol;
    const auto found = symbolsByLowerCase_.find(text::ToLower(name));
    return found == symbolsByLowerCase_.end() ? kInvalidKeySymbol : found->second;
  }

  std::string_view GetStringForSymbol(KeySymbol symbol) const override {
    std::shared_lock lock(mutex_);
    if (symbol < 0 || std::cmp_greater_equal(symbol, firstSpellings_.size())) return {};
    return firstSpellings_[symbol];
  }

  std::u16string ConvertANSIToUnicode(std::string_view narrow) const override {
    return text::ToWide(narrow);
  }

  std::string ConvertUnicodeToANSI(std::u16string_view wide) const override {
    return text::ToNarrow(wide);
  }

 private:
  const KeyName* FindSpelling(std::string_view name) const {
    const auto found = namesBySpelling_.find(name);
    return found == namesBySpelling_.end() ? nullptr : found->second;
  }

  const KeyName& AddSpelling(std::string_view name) {
    const auto nextSymbol = static_cast<KeySymbol>(firstSpellings_.size());
    const auto [entry, isNew] = symbolsByLowerCase_.try_emplace(text::ToLower(name), nextSymbol);
    const KeyName& added = names_.emplace_back(KeyName{std::string(name), entry->second});
    namesBySpelling_.emplace(added.spelling, &added);
    if (isNew) firstSpellings_.push_back(added.spelling);
    return added;
  }

  mutable std::shared_mutex mutex_;
  std::deque<KeyName> names_;  // A deque never moves what the views below point at.
  std::unordered_map<std::string_view, const KeyName*> namesBySpelling_;
  std::unordered_map<std::string, KeySymbol> symbolsByLowerCase_;
  std::vector<std::string_view> firstSpellings_;  // By symbol.
};

}  // namespace

IKeyValuesSystem& ProcessKeyValuesSystem() {
  static auto* const system = new KeyValuesSystem;
  return *system;
}

}  // namespace skarl2
