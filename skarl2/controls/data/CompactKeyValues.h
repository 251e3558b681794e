#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "skarl2/controls/data/KeyValues.h"

namespace skarl2 {

// A copy of a record that is mostly read, as a list keeps one for each row: the names and values of
// a flat record in one block, and the KeyValues tree made from them only when one is asked for.
// From then on the tree is the copy, and whoever asked may change it. A record that is not flat,
// one with a value of its own or a key that holds keys, is copied as a tree at once.
//
// A shared text stays shared: the block holds it, not a copy, and so does the tree made from it.
//
// The readers answer as KeyValues's of the same names. A key of one name is looked up in the block;
// any other key, a path or the record itself, is read from the tree.
class CompactKeyValues {
 public:
  explicit CompactKeyValues(const KeyValues& record);
  CompactKeyValues(CompactKeyValues&&) noexcept = default;
  CompactKeyValues& operator=(CompactKeyValues&&) noexcept = default;
  ~CompactKeyValues() = default;

  const std::string& GetName() const;
  // The value under the key as it stands; nothing for a missing key.
  std::optional<KeyValuesValue> FindValue(std::string_view key) const;

  int GetInt(std::string_view key, int fallback = 0) const;
  bool GetBool(std::string_view key, bool fallback = false) const;
  void* GetPtr(std::string_view key, void* fallback = nullptr) const;
  std::string PeekString(std::string_view key, std::string_view fallback = {}) const;
  std::u16string PeekWString(std::string_view key, std::u16string_view fallback = {}) const;
  std::optional<std::string_view> ViewString(std::string_view key) const;
  KeyValuesType GetDataType(std::string_view key) const;

  // The tree, made on the first call.
  KeyValues& GetTree() const;
  KeyValues& operator*() const { return GetTree(); }
  KeyValues* operator->() const { return &GetTree(); }
  bool HasTree() const { return static_cast<bool>(tree_); }

 private:
  struct Header;
  struct Cell;

  const Header& GetHeader() const;
  static std::span<const Cell> CellsOf(const std::byte* block);
  std::span<const Cell> GetCells() const;
  KeyValuesValue GetValue(const Cell& cell) const;

  // Lets go of the shared texts that the block's cells hold, and of the block.
  struct DropBlock {
    void operator()(std::byte* block) const;
  };

  mutable std::unique_ptr<std::byte[], DropBlock> block_;  // Until the tree is made.
  mutable KeyValuesPtr tree_;
};

}  // namespace skarl2
