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
    const auto found = symbolsNoCase_.find(name);
    return found == symbolsNoCase_.end() ? kInvalidKeySymbol : found->second;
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
    const auto known = symbolsNoCase_.find(name);
    const KeySymbol symbol = known == symbolsNoCase_.end()
                                 ? static_cast<KeySymbol>(firstSpellings_.size())
                                 : known->second;
    const KeyName& added = names_.emplace_back(KeyName{std::string(name), symbol});
    namesBySpelling_.emplace(added.spelling, &added);
    if (known == symbolsNoCase_.end()) {
      symbolsNoCase_.emplace(added.spelling, symbol);
      firstSpellings_.push_back(added.spelling);
    }
    return added;
  }

  // ASCII letters in either case are alike to these two.
  struct HashNoCase {
    std::size_t operator()(std::string_view name) const {
      std::size_t hash = 14'695'981'039'346'656'037ULL;
      for (const char c : name)
        hash = (hash ^ static_cast<unsigned char>(text::ToLower(c))) * 1'099'511'628'211ULL;
      return hash;
    }
  };
  struct EqualNoCase {
    bool operator()(std::string_view a, std::string_view b) const {
      return text::EqualsNoCase(a, b);
    }
  };

  mutable std::shared_mutex mutex_;
  std::deque<KeyName> names_;  // A deque never moves what the views below point at.
  std::unordered_map<std::string_view, const KeyName*> namesBySpelling_;
  // The first spelling of each symbol, in any case.
  std::unordered_map<std::string_view, KeySymbol, HashNoCase, EqualNoCase> symbolsNoCase_;
  std::vector<std::string_view> firstSpellings_;  // By symbol.
};

}  // namespace

IKeyValuesSystem& ProcessKeyValuesSystem() {
  static auto* const system = new KeyValuesSystem;
  return *system;
}

}  // namespace skarl2
